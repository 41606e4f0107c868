/*
 * Gives each object a slot in a process-wide table and resolves slot and generation pairs back to
 * live objects. The constructor reuses a freed slot or appends one and raises its generation; the
 * destructor clears the pointer and frees the slot.
 */
#include "platform_api/core/Object.h"

#include <vector>

namespace platform {
namespace {

struct SlotEntry {
  Object* pObj = nullptr;
  std::uint32_t uGeneration = 0;
};

struct SlotTable {
  std::vector<SlotEntry> entries;
  std::vector<std::uint32_t> freeSlots;
  std::size_t live = 0;
  int nextInstanceId = 1;
};

// Built on first use, so objects created during static initialisation find it ready.
SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  SlotTable& t = Table();
  if (!t.freeSlots.empty()) {
    m_uSlot = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    m_uSlot = static_cast<std::uint32_t>(t.entries.size());
    t.entries.emplace_back();
  }
  SlotEntry& e = t.entries[m_uSlot];
  // A slot reused after generation 1 gets 2, so an old handle no longer matches.
  ++e.uGeneration;
  if (e.uGeneration == 0) e.uGeneration = 1;  // 0 marks an empty handle
  e.pObj = this;
  m_uGeneration = e.uGeneration;
  m_iInstanceId = t.nextInstanceId++;
  ++t.live;
}

Object::~Object() {
  SlotTable& t = Table();
  SlotEntry& e = t.entries[m_uSlot];
  e.pObj = nullptr;
  t.freeSlots.push_back(m_uSlot);
  --t.live;
}

Object* Object::Resolve(std::uint32_t uSlot, std::uint32_t uGeneration) {
  const SlotTable& t = Table();
  if (uSlot >= t.entries.size()) return nullptr;
  const SlotEntry& e = t.entries[uSlot];
  if (e.pObj == nullptr || e.uGeneration != uGeneration) return nullptr;
  return e.pObj;
}

std::size_t Object::LiveCount() { return Table().live; }

}  // namespace platform
