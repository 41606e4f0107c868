#include "match_engine/timeline/CommandArena.h"

#include <new>

namespace Tobra {

CommandArena::~CommandArena() {
  for (const Chunk& c : chunks) Unpoison(c.bytes.get(), c.size);
}

void* CommandArena::AllocateSlow(std::size_t bytes, std::size_t alignment) {
  if (alignment > ALIGN) throw std::bad_alloc();
  const std::size_t size = (bytes + ALIGN - 1) / ALIGN * ALIGN;
  // A block larger than a chunk gets a chunk of its own.
  const std::size_t chunk = size > CHUNK_BYTES ? size : CHUNK_BYTES;
  chunks.push_back({std::unique_ptr<std::byte[]>(new std::byte[chunk]), chunk});
  reserved += chunk;
  next = chunks.back().bytes.get();
  end = next + chunk;
  Poison(next, chunk);
  return Allocate(bytes, alignment);
}

}  // namespace Tobra
