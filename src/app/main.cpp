#include <GLES2/gl2.h>

#include <cstdio>

#include "app/Options.hpp"
#include "platform/files/Files.hpp"
#include "platform/runtime/Host.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::Options options;
    std::string error;
    if (!app::parseOptions(args, options, error)) {
        std::fprintf(stderr, "mudrik: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::USAGE, stdout);
        return 0;
    }
    platform::files::Folders::applicationStorage() = options.storage;
    platform::files::Folders::useDefaults(options.assets);

    platform::runtime::Host host;
    if (!host.open(options.host, error)) {
        std::fprintf(stderr, "mudrik: %s\n", error.c_str());
        return 1;
    }
    host.run([&] {
        glViewport(0, 0, host.drawableWidth(), host.drawableHeight());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    });
    return 0;
}
