var b = new Bench();
trace(b.fib(30));
