#pragma once
// A GLSL ES program. Built on first use in the current context; forgotten on context loss.
#include <cstdint>
#include <string>

namespace platform::render {

class Program {
public:
    Program(std::string vertexSource, std::string fragmentSource);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Compiles and links when needed; 0 when that fails (the reason goes to the trace once).
    uint32_t use();
    int uniform(const char* name) const;
    // Sets a uniform of the program in use; unknown names are passed over.
    void setFloat(const char* name, float x) const;
    void setVec4(const char* name, float x, float y, float z, float w) const;
    void setMat4(const char* name, const float* columnMajor16) const;
    void contextLost() { _id = 0, _failed = false; }

    // The attribute slots every program of ours binds its inputs to.
    static constexpr uint32_t POSITION = 0, TEXCOORD = 1, COLOR = 2, PARAMS = 3;

private:
    std::string _vertex, _fragment;
    uint32_t _id = 0;
    bool _failed = false;
};

}  // namespace platform::render
