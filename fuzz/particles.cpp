// Particle system descriptions.
#include "platform/display/Particles.hpp"
#include "Fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    // A refused description is an ordinary outcome; the reason is collected and dropped.
    std::string why;
    (void)platform::display::ParticleConfig::parse(fuzz::text(data, size), &why);
    return 0;
}
