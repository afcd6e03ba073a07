class Box { var a = 0; var b = 1; }
