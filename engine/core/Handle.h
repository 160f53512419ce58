#pragma once
// Weak handles: a delayed callback that holds a Ref finds nullptr once its target has been freed, so
// "if the object has already been destroyed, nothing happens" holds by construction.
#include <memory>

namespace tess {

class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;
    std::weak_ptr<const void> Life() const { return life_; }

private:
    std::shared_ptr<const char> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = p->Life();
    }
    T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    // Identity of the original target, valid even after it died (for list bookkeeping only).
    const void* Key() const { return ptr_; }
    std::weak_ptr<const void> Life() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace tess
