#pragma once
// The life of the GPU context. The host reports every creation (the first one included) and
// every loss; a loss forgets every GL object we made, and on the next creation textures
// upload again from the pixels they keep while owners of render textures draw them anew.
#include <functional>

namespace platform::render {

class GpuContext {
public:
    using Listener = std::function<void(bool first)>;
    // Called on every creation, after the textures have been told; first is true once.
    static int addCreatedListener(Listener listener);
    static int addLostListener(std::function<void()> listener);
    static void removeListener(int id);

    static void created();
    static void lost();
    static int creations();  // how many contexts have been created so far
};

}  // namespace platform::render
