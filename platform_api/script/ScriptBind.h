// Wrappers that turn C++ functions into lua_CFunctions for luaL_Reg tables, and the records the
// wrap_*.cpp files register with a ScriptVm:
//
//   script::Fn<&F>                static function, called with a dot: `LuaHelper.Log("x")`
//   script::FnAnyArgs<&F>         the same, listed as taking anything: `(...)`
//   script::Method<&T::F>         instance method (or free function taking T* first), with a colon
//   script::Overload<&F1, &F2>    one name, candidates chosen by argument count, then Lua types
//   script::Get<&X> / Set<&X>     property accessors: a data member, a member function, a static
//                                 variable or a free function
//   script::Construct<T, A...>    a factory for Fn/Overload: `{"New", Fn<Construct<T, int>>}`
//
// Every wrapper checks all arguments before the call and converts C++ exceptions into Lua errors
// raised after the try block, when no C++ local is left; bound functions must not raise Lua
// errors themselves. An object argument that has been destroyed arrives as null; calling a
// method on a destroyed object is a Lua error. A bound function may take the calling VM
// (`ScriptVm&`) as its first parameter, before self and the script's arguments.
#pragma once

#include <exception>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform_api/script/ScriptCore.h"

namespace platform {

// Registration records, terminated by an entry whose name is null (like luaL_Reg).
struct ScriptPropertyReg {
  const char* name;
  lua_CFunction get;  // instance: (self) -> value; static: () -> value
  lua_CFunction set;  // instance: (self, value); static: (value); null: read-only
};

struct ScriptEnumReg {
  const char* name;
  double value;
};

struct ScriptClassReg {
  const char* name;                               // Lua name of the class and its global table
  const luaL_Reg* methods = nullptr;              // instance methods
  const ScriptPropertyReg* properties = nullptr;  // instance properties and fields
  const luaL_Reg* statics = nullptr;              // functions of the global table
  const ScriptPropertyReg* staticProperties = nullptr;
};

namespace script {

// ---- signatures, for the registry listing ----
struct Signature {
  std::vector<TypeDesc> args;
  TypeDesc result;
  bool bVoid = true;
  bool bOverload = false;
  std::vector<Signature> overloads;
};
// Records what a wrapper takes and answers; read by ScriptVm::DescribeApi.
bool RegisterSignature(lua_CFunction fn, Signature sig);
const Signature* FindSignature(lua_CFunction fn);

namespace detail {

// The parameters that scripts pass: a leading ScriptVm& is the calling VM, not an argument.
template <class... A>
struct ScriptParams {
  using Args = std::tuple<A...>;
  static constexpr bool kVm = false;
};
template <class... A>
struct ScriptParams<ScriptVm&, A...> {
  using Args = std::tuple<A...>;
  static constexpr bool kVm = true;
};
template <class... A>
struct ScriptParams<const ScriptVm&, A...> : ScriptParams<ScriptVm&, A...> {};

template <class F>
struct FnTraits;
template <class R, class... A>
struct FnTraits<R (*)(A...)> : ScriptParams<A...> {
  using Ret = R;
  using Class = void;
  static constexpr bool kMember = false;
  static constexpr int kArity = std::tuple_size_v<typename ScriptParams<A...>::Args>;
};
template <class R, class... A>
struct FnTraits<R (*)(A...) noexcept> : FnTraits<R (*)(A...)> {};
template <class R, class C, class... A>
struct FnTraits<R (C::*)(A...)> : ScriptParams<A...> {
  using Ret = R;
  using Class = C;
  static constexpr bool kMember = true;
  static constexpr int kArity = std::tuple_size_v<typename ScriptParams<A...>::Args>;
};
template <class R, class C, class... A>
struct FnTraits<R (C::*)(A...) const> : FnTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct FnTraits<R (C::*)(A...) noexcept> : FnTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct FnTraits<R (C::*)(A...) const noexcept> : FnTraits<R (C::*)(A...)> {};

// Pushes the message and answers -1 (the wrappers raise it once their frames are gone).
int PushError(lua_State* L, const char* msg);
int PushError(lua_State* L, const std::string& msg);
// Raises the message on top, prefixed with the calling script's position.
int RaiseTop(lua_State* L);
// "bad argument #i to 'name' (T expected, got U)".
// `bAccessor`: the value of a property (index functions run accessors without a call name).
int PushArgError(lua_State* L, int iArg, const char* expected, bool bAccessor = false);
int PushNoOverload(lua_State* L, int iBase);
int PushSelfError(lua_State* L, const char* expected, bool bDestroyed);
const char* ExpectedName(lua_State* L, const TypeDesc& d);

template <class T>
TypeDesc DescOf() {
  if constexpr (std::is_void_v<T>) {
    return {"nil"};
  } else {
    return Stack<Bare<T>>::Desc();
  }
}

template <class Tuple, size_t... I>
std::vector<TypeDesc> DescArgs(std::index_sequence<I...>) {
  return {DescOf<std::tuple_element_t<I, Tuple>>()...};
}

template <auto F>
Signature SignatureOf(bool bSelf) {
  using Tr = FnTraits<decltype(F)>;
  Signature s;
  if constexpr (Tr::kMember) {
    s.args.push_back(TypeDesc{"self", &typeid(typename Tr::Class)});
  }
  auto args = DescArgs<typename Tr::Args>(std::make_index_sequence<Tr::kArity>{});
  if (!Tr::kMember && bSelf && !args.empty()) args[0].pName = "self";
  s.args.insert(s.args.end(), args.begin(), args.end());
  s.bVoid = std::is_void_v<typename Tr::Ret>;
  s.result = DescOf<typename Tr::Ret>();
  return s;
}

// The calling VM when F takes one, else null (no lookup). Sets `*pStatus` to an error when F
// takes the VM and the state has none.
template <class Tr>
ScriptVm* CallingVm([[maybe_unused]] lua_State* L, [[maybe_unused]] int* pStatus) {
  if constexpr (Tr::kVm) {
    ScriptVm* vm = VmOf(L);
    if (vm == nullptr) *pStatus = PushError(L, "no script VM runs this call");
    return vm;
  } else {
    return nullptr;
  }
}

// Calls F (a free function) with the VM first when it takes one.
template <auto F, class... A>
decltype(auto) CallFree([[maybe_unused]] ScriptVm* vm, A&&... a) {
  if constexpr (FnTraits<decltype(F)>::kVm) {
    return F(*vm, std::forward<A>(a)...);
  } else {
    return F(std::forward<A>(a)...);
  }
}

// Calls the member function F on `self`, with the VM first when it takes one.
template <auto F, class C, class... A>
decltype(auto) CallMember(C* self, [[maybe_unused]] ScriptVm* vm, A&&... a) {
  if constexpr (FnTraits<decltype(F)>::kVm) {
    return (self->*F)(*vm, std::forward<A>(a)...);
  } else {
    return (self->*F)(std::forward<A>(a)...);
  }
}

// Match of the arguments at base.. with the parameter types; kNoMatch as soon as one fails.
template <class Tuple, size_t... I>
int MatchArgs([[maybe_unused]] lua_State* L, [[maybe_unused]] int base, std::index_sequence<I...>) {
  int level = kExact;
  const bool ok = ((level = std::min(level, Stack<Bare<std::tuple_element_t<I, Tuple>>>::Is(
                                                L, base + static_cast<int>(I))),
                    level != kNoMatch) &&
                   ...);
  return ok ? level : kNoMatch;
}

// Calls `f` with the converted arguments and pushes its result; C++ exceptions become an error
// message (-1). The result is kept in an optional, so it is pushed outside the try block.
template <class R, class Tuple, class Call, size_t... I>
int InvokeWith(lua_State* L, int base, Call&& call, std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    try {
      call(Stack<Bare<std::tuple_element_t<I, Tuple>>>::Get(L, base + static_cast<int>(I))...);
    } catch (const std::exception& e) {
      return PushError(L, e.what());
    } catch (...) {
      return PushError(L, "unknown C++ exception");
    }
    return 0;
  } else {
    std::optional<Bare<R>> result;
    try {
      result.emplace(
          call(Stack<Bare<std::tuple_element_t<I, Tuple>>>::Get(L, base + static_cast<int>(I))...));
    } catch (const std::exception& e) {
      return PushError(L, e.what());
    } catch (...) {
      return PushError(L, "unknown C++ exception");
    }
    return Stack<Bare<R>>::Push(L, *result);
  }
}

// Converts one argument; false when it does not fit. Types with a one-call conversion
// (numbers) use it; the others check, then convert.
template <class T>
bool TryGetArg(lua_State* L, int i, T& out) {
  if constexpr (requires { Stack<T>::TryGet(L, i, out); }) {
    return Stack<T>::TryGet(L, i, out);
  } else {
    if (Stack<T>::Is(L, i) == kNoMatch) return false;
    out = Stack<T>::Get(L, i);
    return true;
  }
}

template <class Tuple, size_t... I>
int ArgErrorAt(lua_State* L, int base, int iBad, std::index_sequence<I...>, bool bAccessor) {
  const TypeDesc descs[] = {DescOf<std::tuple_element_t<I, Tuple>>()..., TypeDesc{}};
  return PushArgError(L, base + iBad, ExpectedName(L, descs[iBad]), bAccessor);
}

// Converts every argument once (the first that does not fit is reported), then calls; the
// result is pushed outside the try block. C++ exceptions become an error message (-1).
template <class R, class Tuple, class Call, size_t... I>
int ConvertAndInvoke(lua_State* L, int base, Call&& call, std::index_sequence<I...> seq,
                     bool bAccessor) {
  int bad = -1;
  std::optional<std::conditional_t<std::is_void_v<R>, char, Bare<R>>> result;
  try {
    std::tuple<Bare<std::tuple_element_t<I, Tuple>>...> args;
    const bool ok = ((TryGetArg(L, base + static_cast<int>(I), std::get<I>(args)) ||
                      (bad = static_cast<int>(I), false)) &&
                     ...);
    if (ok) {
      if constexpr (std::is_void_v<R>) {
        std::apply(call, std::move(args));
        result.emplace('\0');
      } else {
        result.emplace(std::apply(call, std::move(args)));
      }
    }
  } catch (const std::exception& e) {
    return PushError(L, e.what());
  } catch (...) {
    return PushError(L, "unknown C++ exception");
  }
  if (!result) {
    if constexpr (sizeof...(I) > 0) {
      return ArgErrorAt<Tuple>(L, base, bad < 0 ? 0 : bad, seq, bAccessor);
    } else {
      return PushError(L, "bad arguments");  // not reached: nothing to convert
    }
  }
  if constexpr (std::is_void_v<R>) {
    return 0;
  } else {
    return Stack<Bare<R>>::Push(L, *result);
  }
}

// `self` at index 1 as C*: null with an error pushed when it is not a live C.
template <class C>
C* CheckSelf(lua_State* L, int* pStatus) {
  const ScriptBox* box = ToBox(L, 1);
  C* self = nullptr;
  if (box != nullptr) {
    if constexpr (std::is_base_of_v<Object, C>) {
      if (box->data.eKind == ScriptObjectData::Kind::Handle) {
        Object* o = box->data.LiveObject();
        if (o == nullptr) {
          *pStatus = PushSelfError(L, RegisteredName(L, typeid(C)), true);
          return nullptr;
        }
        self = dynamic_cast<C*>(o);
      }
    } else {
      if (box->data.eKind != ScriptObjectData::Kind::Handle && BoxIsA(*box, typeid(C))) {
        self = static_cast<C*>(CastBox(*box, typeid(C)));
        if (self == nullptr) {
          *pStatus = PushSelfError(L, RegisteredName(L, typeid(C)), true);
          return nullptr;
        }
      }
    }
  }
  if (self == nullptr) *pStatus = PushSelfError(L, RegisteredName(L, typeid(C)), false);
  return self;
}

// One candidate: answers -2 when the arguments do not fit (at `level`), else the result count
// or -1 with an error pushed. `bStrictCount` (overloads) needs exactly the parameter count;
// otherwise missing trailing arguments read as nil.
template <auto F, bool bSelfFn>
struct Candidate {
  using Tr = FnTraits<decltype(F)>;
  using Args = typename Tr::Args;
  static constexpr int kParams = Tr::kArity + (Tr::kMember ? 1 : 0);

  // Arguments after self: a free function used as a method takes self as its first parameter.
  static int Fits(lua_State* L, int level, bool bStrictCount) {
    const int given = lua_gettop(L);
    if (bStrictCount ? given != kParams : given > kParams) return kNoMatch;
    if constexpr (Tr::kMember) {
      if (ToBox(L, 1) == nullptr) return kNoMatch;
      const int m = MatchArgs<Args>(L, 2, std::make_index_sequence<Tr::kArity>{});
      return m >= level ? m : kNoMatch;
    } else {
      const int m = MatchArgs<Args>(L, 1, std::make_index_sequence<Tr::kArity>{});
      return m >= level ? m : kNoMatch;
    }
  }

  // Finds the calling VM and checks self, then answers `invoke(base, call)`: `base` is the index
  // of the first script argument, `call` calls F on self and the VM with the arguments given.
  template <class Invoke>
  static int Dispatch(lua_State* L, Invoke&& invoke) {
    int status = 0;
    ScriptVm* vm = CallingVm<Tr>(L, &status);
    if (status < 0) return status;
    if constexpr (Tr::kMember) {
      using C = typename Tr::Class;
      C* self = CheckSelf<C>(L, &status);
      if (self == nullptr) return status;
      return invoke(2, [self, vm](auto&&... a) -> decltype(auto) {
        return CallMember<F>(self, vm, std::forward<decltype(a)>(a)...);
      });
    } else {
      if constexpr (bSelfFn) {
        using C = std::remove_pointer_t<Bare<std::tuple_element_t<0, Args>>>;
        if (CheckSelf<C>(L, &status) == nullptr) return status;
      }
      return invoke(1, [vm](auto&&... a) -> decltype(auto) {
        return CallFree<F>(vm, std::forward<decltype(a)>(a)...);
      });
    }
  }

  static int Run(lua_State* L) {
    return Dispatch(L, [L](int base, auto&& call) {
      return InvokeWith<typename Tr::Ret, Args>(L, base, call,
                                                std::make_index_sequence<Tr::kArity>{});
    });
  }

  // A single (not overloaded) function: each argument is converted once, then the call. Extra
  // arguments are ignored, as Lua's own functions do.
  static int CheckAndRun(lua_State* L, bool bAccessor = false) {
    return Dispatch(L, [L, bAccessor](int base, auto&& call) {
      return ConvertAndInvoke<typename Tr::Ret, Args>(
          L, base, call, std::make_index_sequence<Tr::kArity>{}, bAccessor);
    });
  }
};

// The entry of every wrapper: runs `body` (answering a result count, or -1 with an error pushed)
// as one binding frame, and raises the error once the frame and all C++ locals are gone.
template <class Body>
int Enter(lua_State* L, Body body) {
  int n = 0;
  {
    const NativeScope scope;
    n = body(L);
  }
  return n < 0 ? RaiseTop(L) : n;
}

// `bListed`: the signature goes into the registry listing (else it reads "(...)").
template <auto F, bool bSelfFn, bool bListed = true>
int Wrapped(lua_State* L);

template <auto F, bool bSelfFn>
struct SignatureRecord {
  static inline const bool registered =
      RegisterSignature(&Wrapped<F, bSelfFn>, SignatureOf<F>(bSelfFn));
};

template <auto F, bool bSelfFn, bool bListed>
int Wrapped(lua_State* L) {
  if constexpr (bListed) static_cast<void>(&SignatureRecord<F, bSelfFn>::registered);
  return Enter(L, [](lua_State* s) { return Candidate<F, bSelfFn>::CheckAndRun(s); });
}

template <auto... Fs>
int Overloaded(lua_State* L);

template <auto... Fs>
struct OverloadRecord {
  static Signature Make() {
    Signature s;
    s.bOverload = true;
    (s.overloads.push_back(SignatureOf<Fs>(false)), ...);
    return s;
  }
  static inline const bool registered = RegisterSignature(&Overloaded<Fs...>, Make());
};

template <auto F>
bool TryOne(lua_State* L, int level, int* pResult) {
  if (Candidate<F, false>::Fits(L, level, true) == kNoMatch) return false;
  *pResult = Candidate<F, false>::Run(L);
  return true;
}

template <auto... Fs>
int Overloaded(lua_State* L) {
  static_cast<void>(&OverloadRecord<Fs...>::registered);
  return Enter(L, [](lua_State* s) {
    int n = 0;
    const bool found = (TryOne<Fs>(s, kExact, &n) || ...) || (TryOne<Fs>(s, kCoerce, &n) || ...);
    return found ? n : PushNoOverload(s, 1);
  });
}

// ---- property accessors ----
template <class X>
struct Accessor;

// Data member of a class.
template <class M, class C>
struct Accessor<M C::*> {
  using Class = C;
  using Value = M;
  static constexpr bool kSelf = true;
};

template <auto X>
int GetterImpl(lua_State* L) {
  using XT = decltype(X);
  if constexpr (std::is_member_object_pointer_v<XT>) {
    using C = typename Accessor<XT>::Class;
    int status = 0;
    C* self = CheckSelf<C>(L, &status);
    if (self == nullptr) return status;
    return Stack<Bare<typename Accessor<XT>::Value>>::Push(L, self->*X);
  } else if constexpr (std::is_member_function_pointer_v<XT>) {
    return Candidate<X, false>::Run(L);
  } else if constexpr (std::is_pointer_v<XT> && !std::is_function_v<std::remove_pointer_t<XT>>) {
    return Stack<Bare<std::remove_pointer_t<XT>>>::Push(L, *X);  // static variable
  } else {
    // A free function taking self, or a static getter taking nothing.
    return Candidate<X, FnTraits<XT>::kArity == 1>::Run(L);
  }
}

template <auto X>
int SetterImpl(lua_State* L) {
  using XT = decltype(X);
  if constexpr (std::is_member_object_pointer_v<XT>) {
    using C = typename Accessor<XT>::Class;
    using V = Bare<typename Accessor<XT>::Value>;
    int status = 0;
    C* self = CheckSelf<C>(L, &status);
    if (self == nullptr) return status;
    if (Stack<V>::Is(L, 2) == kNoMatch)
      return PushArgError(L, 2, ExpectedName(L, Stack<V>::Desc()), true);
    self->*X = Stack<V>::Get(L, 2);
    return 0;
  } else if constexpr (std::is_member_function_pointer_v<XT>) {
    return Candidate<X, false>::CheckAndRun(L, true);
  } else if constexpr (std::is_pointer_v<XT> && !std::is_function_v<std::remove_pointer_t<XT>>) {
    using V = Bare<std::remove_pointer_t<XT>>;
    if (Stack<V>::Is(L, 1) == kNoMatch)
      return PushArgError(L, 1, ExpectedName(L, Stack<V>::Desc()), true);
    *X = Stack<V>::Get(L, 1);
    return 0;
  } else {
    using Tr = FnTraits<XT>;
    return Candidate<X, Tr::kArity == 2>::CheckAndRun(L, true);
  }
}

template <auto X>
Signature AccessorSignature(bool bSetter) {
  using XT = decltype(X);
  Signature s;
  if constexpr (std::is_member_object_pointer_v<XT>) {
    s.result = DescOf<typename Accessor<XT>::Value>();
  } else if constexpr (std::is_pointer_v<XT> && !std::is_function_v<std::remove_pointer_t<XT>>) {
    s.result = DescOf<std::remove_pointer_t<XT>>();
  } else {
    using Tr = FnTraits<XT>;
    if (bSetter) {
      if constexpr (Tr::kArity >= 1) {
        s.result = DescOf<std::tuple_element_t<Tr::kArity - 1, typename Tr::Args>>();
      }
    } else {
      s.result = DescOf<typename Tr::Ret>();
    }
  }
  s.bVoid = false;
  return s;
}

template <auto X>
int Getter(lua_State* L);
template <auto X>
int Setter(lua_State* L);

template <auto X>
struct GetterRecord {
  static inline const bool registered = RegisterSignature(&Getter<X>, AccessorSignature<X>(false));
};
template <auto X>
struct SetterRecord {
  static inline const bool registered = RegisterSignature(&Setter<X>, AccessorSignature<X>(true));
};

template <auto X>
int Getter(lua_State* L) {
  static_cast<void>(&GetterRecord<X>::registered);
  return Enter(L, &GetterImpl<X>);
}

template <auto X>
int Setter(lua_State* L) {
  static_cast<void>(&SetterRecord<X>::registered);
  return Enter(L, &SetterImpl<X>);
}

template <class T, class... A>
std::shared_ptr<T> ConstructShared(A... args) {
  return std::make_shared<T>(std::move(args)...);
}

}  // namespace detail

template <auto F>
inline constexpr lua_CFunction Fn = &detail::Wrapped<F, false>;

// Fn for a function scripts call with any arguments (extra ones are ignored, as with Fn); the
// registry listing shows it as taking anything.
template <auto F>
inline constexpr lua_CFunction FnAnyArgs = &detail::Wrapped<F, false, false>;

// Instance method: a member function, or a free function whose first parameter is the object.
template <auto F>
inline constexpr lua_CFunction Method =
    &detail::Wrapped<F, !detail::FnTraits<decltype(F)>::kMember>;

template <auto... Fs>
inline constexpr lua_CFunction Overload = &detail::Overloaded<Fs...>;

template <auto X>
inline constexpr lua_CFunction Get = &detail::Getter<X>;

template <auto X>
inline constexpr lua_CFunction Set = &detail::Setter<X>;

// A new object owned by the script (shared): `{"New", script::Fn<script::Construct<T, int>>}`.
template <class T, class... A>
inline constexpr auto Construct = &detail::ConstructShared<T, A...>;

}  // namespace script
}  // namespace platform
