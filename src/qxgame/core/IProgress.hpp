#pragma once

namespace qxgame::core {

// A GPU-side progress display an asset store may feed while it loads.
class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void onPro(double ratio) = 0;  // 0 to 1
};

}  // namespace qxgame::core
