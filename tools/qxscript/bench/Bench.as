class Bench {
  function fib(n) { if (n < 2) { return n; } return fib(n - 1) + fib(n - 2); }
  function loop(n) { var s = 0; var i = 0; while (i < n) { s += i % 7; i++; } return s; }
  function fields(o, n) { var i = 0; while (i < n) { o.a = o.a + o.b; i++; } return o.a; }
}
