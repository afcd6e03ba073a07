package demo {
    public class Lamp {
        public var on = false;
        public static var made = 0;
        public function Lamp(state) { on = state; made++; }
        public function toggle() { on = !on; return on; }
    }
}
