var total:int = 0;
for (var i:int = 0; i < 10; i++) { if (i % 2 == 0) continue; total += i; }
while (total > 3) { total = total - 4; }
var list:Array = [1, "two", {three: 3}, [4]];
function twice(x:Number):Number { return x * 2; }
total = twice(list.length) + (list[2].three || 0);
