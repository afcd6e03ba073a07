// Packs a bundle description (JSON, see src/platform/assets/README.md) into the data file
// that ships beside the bundle's atlas:
//   bundle-pack DESCRIPTION.json OUT.bytes [ATLAS.xml]
// With the atlas XML, every sub-texture the description names must be in it.
#include <cstdio>
#include <string>

#include "platform/assets/BundleData.hpp"
#include "platform/files/Files.hpp"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fputs("usage: bundle-pack DESCRIPTION.json OUT.bytes [ATLAS.xml]\n", stderr);
        return 2;
    }
    auto description = platform::files::readFile(argv[1]);
    if (!description) {
        std::fprintf(stderr, "bundle-pack: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string atlas;
    if (argc == 4) {
        auto text = platform::files::readFile(argv[3]);
        if (!text) {
            std::fprintf(stderr, "bundle-pack: cannot read %s\n", argv[3]);
            return 1;
        }
        atlas = std::move(*text);
    }
    std::string error;
    auto bytes = platform::assets::packBundle(*description, atlas, &error);
    if (!bytes) {
        std::fprintf(stderr, "bundle-pack: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!platform::files::writeFileAtomic(argv[2], *bytes)) {
        std::fprintf(stderr, "bundle-pack: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
