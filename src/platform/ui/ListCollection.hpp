#pragma once
// The rows a list shows: Values in order, telling the list what changed so that it can
// keep its renderers and its scroll position.
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/EventDispatcher.hpp"

namespace platform::ui {

namespace CollectionEvent {
inline const std::string CHANGE = "change";             // rows added or removed
inline const std::string REPLACE_ITEM = "replaceItem";  // data: the index of a row set anew
inline const std::string UPDATE_ITEM = "updateItem";    // data: the index of a row changed inside
inline const std::string UPDATE_ALL = "updateAll";      // every row changed inside
}  // namespace CollectionEvent

class ListCollection : public runtime::EventDispatcher {
public:
    explicit ListCollection(std::vector<runtime::Value> items = {}) : _items(std::move(items)) {}
    static std::shared_ptr<ListCollection> create(std::vector<runtime::Value> items = {}) {
        return std::make_shared<ListCollection>(std::move(items));
    }
    // The elements of an array value.
    static std::shared_ptr<ListCollection> fromArray(const runtime::Value& array);

    int length() const { return static_cast<int>(_items.size()); }
    const std::vector<runtime::Value>& items() const { return _items; }
    // Undefined outside the rows.
    runtime::Value getItemAt(int index) const;
    // Replaces a row (its renderer draws it again, even when it is the same object); the
    // index one past the end appends. Out of range is a programming error.
    void setItemAt(int index, runtime::Value item);
    void addItem(runtime::Value item) { addItemAt(std::move(item), length()); }
    void addItemAt(runtime::Value item, int index);
    runtime::Value removeItemAt(int index);
    void removeAll();
    // -1 when absent (same value for texts and numbers, same reference otherwise).
    int getItemIndex(const runtime::Value& item) const;
    void updateItemAt(int index);
    void updateAll();

private:
    std::vector<runtime::Value> _items;
};

}  // namespace platform::ui
