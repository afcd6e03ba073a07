var b = new Bench();
trace(b.loop(10000000));
