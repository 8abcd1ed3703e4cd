// The file layer's calls routed through hooks that a test or a fuzz target sets, for one
// scope: a call without a hook goes to the real one, and when the scope ends the table that
// was in force before is back and the hooks are cleared, also when a test fails half-way.
#pragma once

#include <fcntl.h>

#include <cerrno>
#include <functional>

#include "links/sys_ops.h"

namespace links::testing {

struct Hooks {
  std::function<int(const char*, int, mode_t)> open;
  std::function<ssize_t(int, void*, size_t)> read;
  std::function<ssize_t(int, void*, size_t, off_t)> pread;
  std::function<ssize_t(int, const void*, size_t)> write;
  std::function<int(int, struct stat*)> fstat;
  std::function<int(const char*, struct stat*)> stat;
  std::function<int(const char*, struct stat*)> lstat;
  std::function<ssize_t(const char*, char*, size_t)> readlink;
  std::function<int(int, mode_t)> fchmod;
  std::function<int(int, uid_t, gid_t)> fchown;
  std::function<int(int)> fsync;
  std::function<int(int)> close;
  std::function<int(int, const char*, int, const char*, int)> linkat;
  std::function<int(const char*, const char*)> rename;
  std::function<int(const char*)> unlink;
  std::function<int(const char*, int)> access;
  std::function<int(int, int)> setStatusFlags;
  std::function<int(int, acl_t)> setAccessAcl;
  // Refuses unnamed files (O_TMPFILE) as a file system without them does, before the open
  // hook sees the call, so that a save takes the path of a named temporary file.
  bool namedOnly = false;
};

inline Hooks& CurrentHooks() {
  static Hooks h;
  return h;
}

// Sets errno to err and gives the -1 of a failed call.
inline int Fail(int err) {
  errno = err;
  return -1;
}

class InjectedOps {
 public:
  InjectedOps() : m_saved(sys::CurrentOps()) {
    auto& ops = sys::CurrentOps();
    ops.open = [](const char* path, int flags, mode_t mode) {
      if (CurrentHooks().namedOnly && (flags & O_TMPFILE) == O_TMPFILE) return Fail(EOPNOTSUPP);
      return CurrentHooks().open ? CurrentHooks().open(path, flags, mode)
                                 : sys::RealOps().open(path, flags, mode);
    };
    Route<&Hooks::read, &sys::Ops::read>(ops);
    Route<&Hooks::pread, &sys::Ops::pread>(ops);
    Route<&Hooks::write, &sys::Ops::write>(ops);
    Route<&Hooks::fstat, &sys::Ops::fstat>(ops);
    Route<&Hooks::stat, &sys::Ops::stat>(ops);
    Route<&Hooks::lstat, &sys::Ops::lstat>(ops);
    Route<&Hooks::readlink, &sys::Ops::readlink>(ops);
    Route<&Hooks::fchmod, &sys::Ops::fchmod>(ops);
    Route<&Hooks::fchown, &sys::Ops::fchown>(ops);
    Route<&Hooks::fsync, &sys::Ops::fsync>(ops);
    Route<&Hooks::close, &sys::Ops::close>(ops);
    Route<&Hooks::linkat, &sys::Ops::linkat>(ops);
    Route<&Hooks::rename, &sys::Ops::rename>(ops);
    Route<&Hooks::unlink, &sys::Ops::unlink>(ops);
    Route<&Hooks::access, &sys::Ops::access>(ops);
    Route<&Hooks::setStatusFlags, &sys::Ops::setStatusFlags>(ops);
    Route<&Hooks::setAccessAcl, &sys::Ops::setAccessAcl>(ops);
  }
  ~InjectedOps() {
    sys::CurrentOps() = m_saved;
    CurrentHooks() = Hooks{};
  }
  InjectedOps(const InjectedOps&) = delete;
  InjectedOps& operator=(const InjectedOps&) = delete;

 private:
  template <auto Hook, auto Op>
  static void Route(sys::Ops& ops) {
    ops.*Op = [](auto... args) {
      const auto& hook = CurrentHooks().*Hook;
      return hook ? hook(args...) : (sys::RealOps().*Op)(args...);
    };
  }

  sys::Ops m_saved;
};

}  // namespace links::testing
