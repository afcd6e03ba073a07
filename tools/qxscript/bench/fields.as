var b = new Bench();
trace(b.fields(new Box(), 5000000));
