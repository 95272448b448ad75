#pragma once
// Keeps the screen saver and power saving off while the program runs (the classic
// program tapped Shift every minute).
namespace kv::platform {

class KeepAwake {
public:
    virtual ~KeepAwake() = default;
    virtual void poke() = 0;

    static KeepAwake& real();
};

KeepAwake& keep_awake();

class CountingKeepAwake final : public KeepAwake {
public:
    void poke() override { ++pokes_; }
    int pokes() const { return pokes_; }

private:
    int pokes_ = 0;
};

}  // namespace kv::platform
