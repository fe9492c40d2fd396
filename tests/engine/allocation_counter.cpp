// Replacement global operator new and delete that count allocations while asked to. Every
// form is replaced (plain, array, nothrow, sized, aligned) so that no allocation slips past
// and every delete matches its new.
#include "tests/engine/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench::testing_support {
namespace {
std::atomic<bool> gCounting{false};
std::atomic<size_t> gCount{0};
}  // namespace

void StartCountingAllocations() {
    gCount = 0;
    gCounting = true;
}

size_t StopCountingAllocations() {
    gCounting = false;
    return gCount.load();
}

namespace {

void Note() {
    if (gCounting.load(std::memory_order_relaxed)) gCount.fetch_add(1, std::memory_order_relaxed);
}

[[noreturn]] void OutOfMemory() {
#if defined(__cpp_exceptions)
    throw std::bad_alloc();
#else
    std::abort();
#endif
}

void* Allocate(size_t size) {
    Note();
    void* p = std::malloc(size ? size : 1);
    if (!p) OutOfMemory();
    return p;
}

// Null when out of memory.
void* TryAllocateAligned(size_t size, std::align_val_t alignment) {
    Note();
    size_t a = static_cast<size_t>(alignment);
    if (a < sizeof(void*)) a = sizeof(void*);
    void* p = nullptr;
    return posix_memalign(&p, a, size ? size : 1) == 0 ? p : nullptr;
}

void* AllocateAligned(size_t size, std::align_val_t alignment) {
    void* p = TryAllocateAligned(size, alignment);
    if (!p) OutOfMemory();
    return p;
}

}  // namespace
}  // namespace bench::testing_support

using bench::testing_support::Allocate;
using bench::testing_support::AllocateAligned;
using bench::testing_support::TryAllocateAligned;

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    bench::testing_support::Note();
    return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    bench::testing_support::Note();
    return std::malloc(size ? size : 1);
}
void* operator new(size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return TryAllocateAligned(size, a); }
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return TryAllocateAligned(size, a); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
