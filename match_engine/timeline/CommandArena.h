// Storage for the commands a match computes, and their vectors. A computed match holds tens of
// thousands of small blocks that all live until the match is reset or destroyed, so they are
// carved from large chunks in order instead of asking the heap for each one; nothing is reused,
// and the chunks go back to the heap together when the last block is released.
//
// Blocks are made with MakeShared, which uses the arena made current on this thread by a Scope
// (the calculator opens one while it computes a round) and the ordinary heap otherwise. Blocks
// hold their arena, so commands may outlive the calculator and be released on any thread; only
// the making is confined to the thread of the Scope.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace Tobra {

class CommandArena {
 public:
  // One owning reference to a new arena.
  class Handle {
   public:
    Handle() : arena(new CommandArena) {}
    ~Handle() { arena->Release(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    // A fresh arena; the old one lives on while blocks made from it do.
    void Renew() {
      CommandArena* fresh = new CommandArena;
      arena->Release();
      arena = fresh;
    }
    CommandArena* Get() const { return arena; }

   private:
    CommandArena* arena;
  };

  // Makes `handle`'s arena the current one on this thread until the scope ends.
  class Scope {
   public:
    explicit Scope(const Handle& handle) : previous(current) { current = handle.Get(); }
    ~Scope() { current = previous; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    CommandArena* previous;
  };

  // The arena of the innermost Scope on this thread, or nullptr.
  static CommandArena* Current() { return current; }

  // Memory for one block; each block holds a reference to the arena until Deallocate.
  void* Allocate(std::size_t bytes, std::size_t alignment) {
    const std::size_t size = (bytes + ALIGN - 1) / ALIGN * ALIGN;
    if (alignment > ALIGN || static_cast<std::size_t>(end - next) < size) {
      return AllocateSlow(bytes, alignment);
    }
    std::byte* block = next;
    next += size;
    Unpoison(block, bytes);
    refs.fetch_add(1, std::memory_order_relaxed);
    return block;
  }
  void Deallocate(void* block, std::size_t bytes) noexcept {
    Poison(block, bytes);
    Release();
  }

  // Bytes taken from the heap so far.
  std::size_t Reserved() const { return reserved; }

 private:
  static constexpr std::size_t CHUNK_BYTES = 64 * 1024;
  static constexpr std::size_t ALIGN = alignof(std::max_align_t);

  CommandArena() = default;
  ~CommandArena();
  // A new chunk, then the block from it.
  void* AllocateSlow(std::size_t bytes, std::size_t alignment);
  // Under AddressSanitizer, memory of the arena not handed out, or released, is off limits.
  static void Poison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes) noexcept {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(block, bytes);
#endif
  }
  static void Unpoison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes) noexcept {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#endif
  }
  void Release() noexcept {
    if (refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

  static inline thread_local constinit CommandArena* current = nullptr;

  std::atomic<long> refs{1};
  struct Chunk {
    std::unique_ptr<std::byte[]> bytes;
    std::size_t size;
  };
  std::vector<Chunk> chunks;
  std::byte* next = nullptr;
  std::byte* end = nullptr;
  std::size_t reserved = 0;
};

// The allocator blocks are made with: it refers to its arena, which it keeps alive.
template <class T>
class ArenaAllocator {
 public:
  using value_type = T;

  explicit ArenaAllocator(CommandArena* a) : arena(a) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) : arena(other.arena) {}

  T* allocate(std::size_t n) { return static_cast<T*>(arena->Allocate(n * sizeof(T), alignof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { arena->Deallocate(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const ArenaAllocator<U>& other) const {
    return arena == other.arena;
  }

 private:
  template <class U>
  friend class ArenaAllocator;
  CommandArena* arena;
};

// A shared T from the current arena, or from the heap when no arena is current.
template <class T, class... Args>
std::shared_ptr<T> MakeShared(Args&&... args) {
  if (CommandArena* arena = CommandArena::Current()) {
    return std::allocate_shared<T>(ArenaAllocator<T>(arena), std::forward<Args>(args)...);
  }
  return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace Tobra
