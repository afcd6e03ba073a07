#pragma once
#include <stdexcept>
#include <string>

namespace qxgame::debug {

// The framework's error for programming faults.
class QXError : public std::runtime_error {
public:
    explicit QXError(const std::string& message = "", int id = 0)
        : std::runtime_error("QXGameEngine:" + message), _id(id) {}
    int errorID() const { return _id; }

private:
    int _id;
};

}  // namespace qxgame::debug
