var name:String = "甘丘丘";
var flags:Object = {seen: true, count: 3};
if (flags.seen && !flags.missing) { name += "!"; } else { name = null; }
switch (flags.count) { case 1: name = "one"; break; default: name = name.substr(0, 2); }
var o = new Object(); o.x = 1.5e3; o["y"] = -0x10; delete o.x;
try { throw new Error("boom"); } catch (e) { name = String(e); }
