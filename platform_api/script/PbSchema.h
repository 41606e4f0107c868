// The message types of one script VM's "pb" module: a pool of file descriptors built from
// serialised FileDescriptorSets, and the factory of the dynamic messages made from them.
// Loading is all or nothing: a set that fails leaves the pool as it was.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

namespace platform {

class PbSchema {
 public:
  // Largest descriptor set or message accepted, and deepest message nesting.
  static constexpr std::size_t kMaxInputBytes = std::size_t{64} << 20;
  static constexpr int kMaxDepth = 64;

  PbSchema();
  ~PbSchema();
  PbSchema(const PbSchema&) = delete;
  PbSchema& operator=(const PbSchema&) = delete;

  // Adds the files of a serialised FileDescriptorSet. A file already loaded with the same
  // contents is kept; with other contents the set is refused. Empty on success, else the reason
  // (nothing is added then).
  std::string Load(std::string_view bytes);
  // Forgets every loaded file.
  void Clear();

  // A message type by its full name (a leading "." is allowed), or null.
  const google::protobuf::Descriptor* FindMessage(std::string_view name) const;
  // The prototype of a message type of this pool.
  const google::protobuf::Message* Prototype(const google::protobuf::Descriptor* pType);
  std::size_t FileCount() const { return m_kFiles.size(); }
  // Whether a message of the type can lack a required field (proto2), here or in a message it
  // holds: only then does a message need the library's initialisation check.
  bool MayLackRequired(const google::protobuf::Descriptor* pType);
  // The field of `pType` named by the Lua string at `pName` (an interned string: its address is
  // a key while it lives; a hit is checked against the name), or null.
  const google::protobuf::FieldDescriptor* FieldByName(const google::protobuf::Descriptor* pType,
                                                       const char* pName, std::size_t uLength);

 private:
  struct Built;
  // Loaded files by name, as they were given.
  std::map<std::string, google::protobuf::FileDescriptorProto> m_kFiles;
  std::unique_ptr<Built> m_pBuilt;
};

}  // namespace platform
