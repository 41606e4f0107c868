// Script view of the game-server link: "Packet", "NetManager" with its body codecs, and
// "GSNetManager" with the heartbeat; the delegate types "NetManager.NetDelegate",
// "NetManager.RevCallBack" and "CSSocket.SocketErrorClose".
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/core/AppFacade.h"
#include "app/core/NetworkServices.h"
#include "app/log/AppLog.h"
#include "network/ScriptApi.h"
#include "network/net/GSNetManager.h"
#include "platform_api/script/ScriptVm.h"

namespace platform::script {

// The two argument-less callback types are their own types, so scripts and the API listing tell
// them apart; a script function converts to either.
template <class D>
struct NoArgDelegateStack {
  // Both types accept whatever a ScriptFunction accepts; only Desc tells them apart.
  static int Is(lua_State* L, int i) { return Stack<ScriptFunction>::Is(L, i); }
  static D Get(lua_State* L, int i) {
    ScriptFunction f(L, i);
    // An empty function must give an empty delegate: wrapped in the lambda it would test as set,
    // and C++ code that checks before calling would call it.
    if (!f) return {};
    // Captured by value, because the local is gone by the time the delegate is called.
    return D([f] { f.Call(); });
  }
  static TypeDesc Desc() { return {"function", &typeid(D)}; }
};

// These specializations must stand before the first use of Stack for their types in the bindings
// below, or the general template would be chosen.
template <>
struct Stack<net::CSSocket::SocketErrorClose>
    : NoArgDelegateStack<net::CSSocket::SocketErrorClose> {};
template <>
struct Stack<net::NetManager::RevCallBack> : NoArgDelegateStack<net::NetManager::RevCallBack> {};

}  // namespace platform::script

namespace net {
namespace {

namespace script = platform::script;
using platform::ScriptByteBuffer;

// ---- Packet

int PacketHeader(Packet* self) { return self->PacketHeader(); }
// Returns a copy, so a script that changes the bytes does not change a packet waiting in the send
// queue.
std::vector<std::uint8_t> PacketBytes(Packet* self) { return self->PacketBytes(); }

// The last field of a row is the setter, null here because a packet is immutable. The row of nulls
// ends the table.
const platform::ScriptPropertyReg kPacketProperties[] = {
    {"PacketHeader", script::Get<&PacketHeader>, nullptr},
    {"PacketBytes", script::Get<&PacketBytes>, nullptr},
    {nullptr, nullptr, nullptr},
};

// Packet.New runs the C++ constructor, so its opcode check covers packets made by scripts too.
const luaL_Reg kPacketStatics[] = {
    {"New", script::Fn<script::Construct<Packet, int, ScriptByteBuffer>>},
    {nullptr, nullptr},
};

// ---- NetManager

void BeginConnect(NetManager* self, std::string host, int port, NetManager::NetDelegate dele) {
  self->BeginConnect(std::move(host), port, std::move(dele));
}
void Disconnect(NetManager* self) { self->Disconnect(); }
void SendPacket(NetManager* self, std::shared_ptr<Packet> pak) {
  // Raises at the script's own call; NetManager::SendPacket would drop a null packet without a
  // word.
  if (!pak) throw std::invalid_argument("SendPacket: the packet is missing");
  self->SendPacket(std::move(pak));
}
std::string GetSocketIP(NetManager* self) { return self->GetSocketIP(); }
void SetReconnectEvent(NetManager* self, NetManager::NetDelegate dele) {
  self->SetReconnectEvent(std::move(dele));
}
void SetSocketErrorEvent(NetManager* self, CSSocket::SocketErrorClose handler) {
  self->SetSocketErrorEvent(std::move(handler));
}
// This method and the next are virtual, as is SendPacket, so an override in a derived manager is
// the one that runs.
void ReconnectServer(NetManager* self) { self->ReconnectServer(); }
void GZIPHeaderBrokenProcess(NetManager* self) { self->GZIPHeaderBrokenProcess(); }
bool Connected(NetManager* self) { return self->Connected(); }
int GetReconnectWarningCount(NetManager* self) { return self->ReconnectWarningCount(); }
void SetReconnectWarningCount(NetManager* self, int count) {
  self->SetReconnectWarningCount(count);
}
void SetRevCallBackDic(NetManager* self, platform::ScriptTable dic) {
  self->revCallBackDic = std::move(dic);
}
// Made as an empty table on first read.
platform::ScriptTable GetRevCallBackDic(platform::ScriptVm& vm, NetManager* self) {
  // The new table is stored before it is returned, so entries a script adds to it are there at the
  // next read. It is made here because this is where a VM is at hand.
  if (!self->revCallBackDic) self->revCallBackDic = vm.NewTable();
  return self->revCallBackDic;
}

// The scripts' stepped gunzip runs on the game-server component; fn gets the bytes, or nil and
// the reason.
void DecompressGZipAsync(std::vector<std::uint8_t> bytes, platform::ScriptFunction fn) {
  // The script calls this as a static, without a component, yet a routine needs one to run on, so
  // the manager is looked up by name at each call. If there is none, the exception comes at the
  // call and fn is not used.
  platform::Component* host = app::AppFacade::Instance().FindManager(app::kGameServerManagerName);
  if (host == nullptr) {
    throw std::runtime_error("NetManager.DecompressGZipAsync: no GSNetManager to run on");
  }
  // Each callback holds its own copy of fn, since this function returns without waiting for the
  // routine. On success fn gets one argument, on failure two.
  host->StartRoutine(
      NetManager::DecompressGZipAsync(
          std::move(bytes),
          [fn](std::vector<std::uint8_t> out) { fn.Call(ScriptByteBuffer(std::move(out))); },
          [fn](const std::string& error) {
            app::applog::Error("NetManager.DecompressGZipAsync: " + error);
            fn.Call(nullptr, error);
          }),
      "DecompressGZipAsync");
}

// The constants are wrapped in functions because script::Get takes the address of a function.
float ReconnectInterval() { return NetManager::RECONNECT_INTERVAL; }
int ReconnectWarningMaxCount() { return NetManager::ReconnectWarningMaxCount; }

// Called on an instance, through the functions above that take self first. The pair of nulls ends
// the list, so new entries go before it.
const luaL_Reg kNetMethods[] = {
    {"BeginConnect", script::Method<&BeginConnect>},
    {"Disconnect", script::Method<&Disconnect>},
    {"SendPacket", script::Method<&SendPacket>},
    {"GetSocketIP", script::Method<&GetSocketIP>},
    {"SetReconnectEvent", script::Method<&SetReconnectEvent>},
    {"SetSocketErrorEvent", script::Method<&SetSocketErrorEvent>},
    {"ReconnectServer", script::Method<&ReconnectServer>},
    {"GZIPHeaderBrokenProcess", script::Method<&GZIPHeaderBrokenProcess>},
    {nullptr, nullptr},
};

// Connected has no setter: scripts change it only through calls such as BeginConnect and
// Disconnect. Reading revCallBackDic gives a table even before a script has set one.
const platform::ScriptPropertyReg kNetProperties[] = {
    {"Connected", script::Get<&Connected>, nullptr},
    {"ReconnectWarningCount", script::Get<&GetReconnectWarningCount>,
     script::Set<&SetReconnectWarningCount>},
    {"revCallBackDic", script::Get<&GetRevCallBackDic>, script::Set<&SetRevCallBackDic>},
    {nullptr, nullptr, nullptr},
};

// These need no instance. DecompressGZipAsync is the function above, not the NetManager member of
// that name: it takes one script function in place of two callbacks and starts the routine itself.
// The other entries are the members.
const luaL_Reg kNetStatics[] = {
    {"CompressGZip", script::Fn<&NetManager::CompressGZip>},
    {"DecompressGZip", script::Fn<&NetManager::DecompressGZip>},
    {"DecompressGZipAsync", script::Fn<&DecompressGZipAsync>},
    {"LuaCompressGZip", script::Fn<&NetManager::LuaCompressGZip>},
    {"LuaDecompressGZip", script::Fn<&NetManager::LuaDecompressGZip>},
    {"DecompressLZMA", script::Fn<&NetManager::DecompressLZMA>},
    {nullptr, nullptr},
};

const platform::ScriptPropertyReg kNetStaticProperties[] = {
    {"RECONNECT_INTERVAL", script::Get<&ReconnectInterval>, nullptr},
    {"ReconnectWarningMaxCount", script::Get<&ReconnectWarningMaxCount>, nullptr},
    {nullptr, nullptr, nullptr},
};

// ---- GSNetManager

void RequestHeartBeat(GSNetManager* self) { self->RequestHeartBeat(); }
void ReceiveHeartBeat(GSNetManager* self) { self->ReceiveHeartBeat(); }
// The limits are read from GSNetManager, so scripts see the same values as the C++ code.
int SendFailLimit() { return GSNetManager::HB_SEND_FAIL_LIMIT; }
float SendInterval() { return GSNetManager::HB_SEND_INTERVAL; }
float IgnoreInterval() { return GSNetManager::HEART_IGONRE_INTERVAL_IG; }

// Lists only what GSNetManager adds; BeginConnect, SendPacket and the rest come from NetManager,
// its registered base.
const luaL_Reg kGSMethods[] = {
    {"RequestHeartBeat", script::Method<&RequestHeartBeat>},
    {"ReceiveHeartBeat", script::Method<&ReceiveHeartBeat>},
    {nullptr, nullptr},
};

const platform::ScriptPropertyReg kGSStaticProperties[] = {
    {"HB_SEND_FAIL_LIMIT", script::Get<&SendFailLimit>, nullptr},
    {"HB_SEND_INTERVAL", script::Get<&SendInterval>, nullptr},
    {"HEART_IGONRE_INTERVAL_IG", script::Get<&IgnoreInterval>, nullptr},
    {nullptr, nullptr, nullptr},
};

}  // namespace

// Registers the delegate types first, then the classes that take them, and NetManager ahead of
// GSNetManager, which names it as its base. Keep a base before its derived class when adding one.
void BindNetManager(platform::ScriptVm& vm) {
  vm.RegisterDelegate<NetManager::NetDelegate>("NetManager.NetDelegate");
  vm.RegisterDelegate<NetManager::RevCallBack>("NetManager.RevCallBack");
  vm.RegisterDelegate<CSSocket::SocketErrorClose>("CSSocket.SocketErrorClose");
  // The null stands for the method table: a packet is read through its two properties and has no
  // methods.
  vm.RegisterClass<Packet>({"Packet", nullptr, kPacketProperties, kPacketStatics});
  vm.RegisterClass<NetManager, platform::Component>(
      {"NetManager", kNetMethods, kNetProperties, kNetStatics, kNetStaticProperties});
  // The two nulls are the instance properties and the static functions, of which GSNetManager adds
  // none.
  vm.RegisterClass<GSNetManager, NetManager>(
      {"GSNetManager", kGSMethods, nullptr, nullptr, kGSStaticProperties});
}

}  // namespace net
