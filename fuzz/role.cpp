// Role descriptions: every action group of the document, as the role reads them.
#include <pugixml.hpp>

#include "Fuzz.hpp"
#include "qxgame/data/RoleFrameGroup.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    auto doc = std::make_shared<pugi::xml_document>();
    if (!doc->load_buffer(data, size)) return 0;
    std::vector<pugi::xml_node> groups;
    for (auto g : doc->document_element().child("action").children()) groups.push_back(g);
    qxgame::data::RoleFrameGroupActions actions("fuzz", groups, doc);
    actions.parsingAction(24);
    actions.clear();
    return 0;
}
