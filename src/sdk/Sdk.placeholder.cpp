// The native SDK wrapper.
