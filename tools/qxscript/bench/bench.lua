-- The same three programs in Lua: methods of a class table, fields of an instance.
local Bench = {}
Bench.__index = Bench
function Bench.new() return setmetatable({}, Bench) end
function Bench:fib(n) if n < 2 then return n end return self:fib(n - 1) + self:fib(n - 2) end
function Bench:loop(n) local s = 0 local i = 0 while i < n do s = s + i % 7 i = i + 1 end return s end
function Bench:fields(o, n) local i = 0 while i < n do o.a = o.a + o.b i = i + 1 end return o.a end
local Box = {}
Box.__index = Box
function Box.new() return setmetatable({a = 0, b = 1}, Box) end
local which = arg[1]
if which == "fib" then print(Bench.new():fib(30))
elseif which == "loop" then print(Bench.new():loop(10000000))
elseif which == "fields" then print(Bench.new():fields(Box.new(), 5000000)) end
