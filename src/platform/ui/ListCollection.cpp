/*
 * Holds the rows in a vector and announces changes as events. Each method that alters the vector
 * does so before it dispatches, so a handler already reads the new rows and length. A replaced or
 * updated row is named by its index in the event data; the other events carry no index.
 */
#include "platform/ui/ListCollection.hpp"

#include <stdexcept>

namespace platform::ui {

using runtime::Value;

std::shared_ptr<ListCollection> ListCollection::fromArray(const Value& array) {
    return create(array.isArray() ? array.arrayRef() : std::vector<Value>{});
}

Value ListCollection::getItemAt(int index) const {
    return index >= 0 && index < length() ? _items[index] : Value();
}

void ListCollection::setItemAt(int index, Value item) {
    if (index < 0 || index > length()) throw std::out_of_range("ListCollection::setItemAt");
    // With 3 rows, index 3 appends and sends a plain change, since the row count differs; index 1
    // goes on to the replace below.
    if (index == length()) {
        _items.push_back(std::move(item));
        dispatchEventWith(CollectionEvent::CHANGE);
        return;
    }
    _items[index] = std::move(item);
    dispatchEventWith(CollectionEvent::REPLACE_ITEM, false, Value(index));
}

void ListCollection::addItemAt(Value item, int index) {
    if (index < 0 || index > length()) throw std::out_of_range("ListCollection::addItemAt");
    _items.insert(_items.begin() + index, std::move(item));
    dispatchEventWith(CollectionEvent::CHANGE);
}

Value ListCollection::removeItemAt(int index) {
    if (index < 0 || index >= length()) throw std::out_of_range("ListCollection::removeItemAt");
    Value removed = std::move(_items[index]);
    _items.erase(_items.begin() + index);
    dispatchEventWith(CollectionEvent::CHANGE);
    return removed;
}

void ListCollection::removeAll() {
    if (_items.empty()) return;
    _items.clear();
    dispatchEventWith(CollectionEvent::CHANGE);
}

// With duplicates the first match wins.
int ListCollection::getItemIndex(const Value& item) const {
    for (size_t i = 0; i < _items.size(); ++i)
        if (_items[i].strictEquals(item)) return static_cast<int>(i);
    return -1;
}

void ListCollection::updateItemAt(int index) {
    // A bad index is ignored here, whereas setItemAt throws.
    if (index < 0 || index >= length()) return;
    dispatchEventWith(CollectionEvent::UPDATE_ITEM, false, Value(index));
}

void ListCollection::updateAll() {
    dispatchEventWith(CollectionEvent::UPDATE_ALL);
}

}  // namespace platform::ui
