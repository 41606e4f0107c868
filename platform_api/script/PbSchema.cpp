// The pool is rebuilt from every loaded file on each load, so a set that fails to build is
// dropped together with the candidate pool and the one in use stays untouched.
#include "platform_api/script/PbSchema.h"

#include <cstring>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace platform {

namespace gpb = google::protobuf;

struct PbSchema::Built {
  gpb::DescriptorPool pool;
  gpb::DynamicMessageFactory factory{&pool};  // declared after the pool: destroyed first
  std::unordered_map<const gpb::Descriptor*, bool> kMayLackRequired;
  struct KeyHash {
    size_t operator()(const std::pair<const void*, const void*>& k) const {
      return std::hash<const void*>()(k.first) * 31 + std::hash<const void*>()(k.second);
    }
  };
  std::unordered_map<std::pair<const void*, const void*>, const gpb::FieldDescriptor*, KeyHash>
      kFields;
};

namespace {

// Keeps the first error of a build, in the form "file: element: message".
class FirstError final : public gpb::DescriptorPool::ErrorCollector {
 public:
  void AddError(const std::string& strFile, const std::string& strElement, const gpb::Message*,
                ErrorLocation, const std::string& strMessage) override {
    if (!m_strText.empty()) return;
    m_strText = strFile;
    if (!strElement.empty() && strElement != strFile) m_strText += ": " + strElement;
    m_strText += ": " + strMessage;
  }
  const std::string& Text() const { return m_strText; }

 private:
  std::string m_strText;
};

// The contents that decide whether two copies of a file are the same (comments left out).
std::string Contents(gpb::FileDescriptorProto file) {
  file.clear_source_code_info();
  return file.SerializeAsString();
}

}  // namespace

PbSchema::PbSchema() : m_pBuilt(std::make_unique<Built>()) {}
PbSchema::~PbSchema() = default;

std::string PbSchema::Load(std::string_view bytes) {
  if (bytes.size() > kMaxInputBytes) {
    return "descriptor set of " + std::to_string(bytes.size()) + " bytes exceeds the limit of " +
           std::to_string(kMaxInputBytes) + " bytes";
  }
  gpb::FileDescriptorSet set;
  if (!set.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size())) ||
      !set.IsInitialized()) {
    return "malformed descriptor set";
  }

  std::map<std::string, gpb::FileDescriptorProto> files = m_kFiles;
  bool bAdded = false;
  for (const gpb::FileDescriptorProto& file : set.file()) {
    if (file.name().empty()) return "malformed descriptor set: a file without a name";
    auto it = files.find(file.name());
    if (it != files.end()) {
      if (Contents(it->second) != Contents(file)) {
        return "file " + file.name() + " is already loaded with other contents";
      }
      continue;
    }
    files.emplace(file.name(), file);
    bAdded = true;
  }
  if (!bAdded) return {};

  // Builds every file after its imports; an import that is in no file is left to the pool,
  // which names it.
  auto built = std::make_unique<Built>();
  FirstError errors;
  std::set<std::string> done;
  std::set<std::string> visiting;
  std::function<bool(const gpb::FileDescriptorProto&)> build =
      [&](const gpb::FileDescriptorProto& file) {
        if (done.count(file.name()) != 0) return true;
        if (!visiting.insert(file.name()).second) return true;  // a cycle: the pool reports it
        for (const std::string& dep : file.dependency()) {
          auto d = files.find(dep);
          if (d != files.end() && !build(d->second)) return false;
        }
        visiting.erase(file.name());
        if (built->pool.BuildFileCollectingErrors(file, &errors) == nullptr) return false;
        done.insert(file.name());
        return true;
      };
  for (const auto& [name, file] : files) {
    if (!build(file)) {
      return errors.Text().empty() ? "file " + name + " does not build" : errors.Text();
    }
  }
  m_kFiles = std::move(files);
  m_pBuilt = std::move(built);
  return {};
}

void PbSchema::Clear() {
  m_kFiles.clear();
  m_pBuilt = std::make_unique<Built>();
}

const gpb::Descriptor* PbSchema::FindMessage(std::string_view name) const {
  if (!name.empty() && name.front() == '.') name.remove_prefix(1);
  return m_pBuilt->pool.FindMessageTypeByName(std::string(name));
}

bool PbSchema::MayLackRequired(const gpb::Descriptor* pType) {
  auto& known = m_pBuilt->kMayLackRequired;
  auto it = known.find(pType);
  if (it != known.end()) return it->second;
  // Every message type reachable from pType; extensions may hold anything.
  std::set<const gpb::Descriptor*> seen{pType};
  std::vector<const gpb::Descriptor*> todo{pType};
  bool bMay = false;
  while (!todo.empty() && !bMay) {
    const gpb::Descriptor* d = todo.back();
    todo.pop_back();
    bMay = d->extension_range_count() > 0;
    for (int i = 0; i < d->field_count() && !bMay; ++i) {
      const gpb::FieldDescriptor* f = d->field(i);
      bMay = f->is_required();
      if (f->cpp_type() == gpb::FieldDescriptor::CPPTYPE_MESSAGE &&
          seen.insert(f->message_type()).second) {
        todo.push_back(f->message_type());
      }
    }
  }
  known.emplace(pType, bMay);
  return bMay;
}

const gpb::FieldDescriptor* PbSchema::FieldByName(const gpb::Descriptor* pType, const char* pName,
                                                  std::size_t uLength) {
  auto& cache = m_pBuilt->kFields;
  const auto key = std::make_pair(static_cast<const void*>(pType), static_cast<const void*>(pName));
  auto it = cache.find(key);
  if (it != cache.end() && it->second->name().size() == uLength &&
      std::memcmp(it->second->name().data(), pName, uLength) == 0) {
    return it->second;
  }
  const gpb::FieldDescriptor* f = pType->FindFieldByName(std::string(pName, uLength));
  if (f != nullptr) {
    if (cache.size() >= 4096) cache.clear();  // strings come and go: keep the cache small
    cache[key] = f;
  }
  return f;
}

const gpb::Message* PbSchema::Prototype(const gpb::Descriptor* pType) {
  return m_pBuilt->factory.GetPrototype(pType);
}

}  // namespace platform
