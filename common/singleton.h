// The class-wide `instance` of a manager component: set when the component wakes, cleared
// when that same component goes away, so a later scene never reaches a dead object.
//
//     class PageFlow : public Component, public Singleton<PageFlow> {
//         void Awake() override { SetInstance(this); }
//     };
#pragma once

namespace bench {

template <class T>
class Singleton {
public:
    static inline T* instance = nullptr;

protected:
    Singleton() = default;
    Singleton(const Singleton&) : self_(nullptr) {}  // a clone is not the instance
    Singleton& operator=(const Singleton&) { return *this; }
    ~Singleton() {
        if (self_ != nullptr && instance == self_) instance = nullptr;
    }
    void SetInstance(T* self) {
        instance = self;
        self_ = self;
    }

private:
    T* self_ = nullptr;
};

}  // namespace bench
