/*
 * Takes a file's access ACL into memory, narrows it for a change of group, and puts it on an open
 * file. An object owns its libacl handle from OfFile until it is destroyed or moved from.
 * ForANewGroup changes only this copy, so it has to come before PermissionBits and GiveTo if they
 * are to see the narrower rights.
 */
#include "links/access_acl.h"

#include <acl/libacl.h>

#include <cerrno>
#include <new>

#include "links/errors.h"
#include "links/file_error.h"
#include "links/sys_ops.h"

namespace links {
namespace {

constexpr acl_perm_t Perms[] = {ACL_READ, ACL_WRITE, ACL_EXECUTE};

// The ACL's failures are running out of memory and a broken ACL, which the kernel never gives.
void Check(int result) {
  if (result != 0 && errno == ENOMEM) throw std::bad_alloc();
  if (result != 0) throw EInOutError::Other(errno);
}

// rwx as the three low bits of a mode.
mode_t BitsOf(acl_entry_t entry) {
  acl_permset_t set = nullptr;
  Check(acl_get_permset(entry, &set));
  mode_t bits = 0;
  for (const acl_perm_t perm : Perms) {
    if (acl_get_perm(set, perm) == 1) bits |= perm;
  }
  return bits;
}

void SetBits(acl_entry_t entry, mode_t bits) {
  acl_permset_t set = nullptr;
  Check(acl_get_permset(entry, &set));
  Check(acl_clear_perms(set));
  for (const acl_perm_t perm : Perms) {
    if (bits & perm) Check(acl_add_perm(set, perm));
  }
  Check(acl_set_permset(entry, set));
}

// The entry with tag, or nullptr where the ACL has none (a mask, in a minimal ACL).
acl_entry_t EntryOf(acl_t acl, acl_tag_t tag) {
  acl_entry_t entry = nullptr;
  // The ACL itself remembers how far a walk has come, so each search starts again with
  // ACL_FIRST_ENTRY. The entry returned points into the ACL and is valid only as long as it.
  for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1;
       which = ACL_NEXT_ENTRY) {
    acl_tag_t t = ACL_UNDEFINED_TAG;
    Check(acl_get_tag_type(entry, &t));
    if (t == tag) return entry;
  }
  return nullptr;
}

bool Unsupported(int err) { return err == ENOTSUP || err == EOPNOTSUPP; }

}  // namespace

AccessAcl AccessAcl::OfFile(const std::string& path, mode_t mode) {
  acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  if (!acl && Unsupported(errno)) acl = acl_from_mode(mode);
  if (!acl && errno == ENOMEM) throw std::bad_alloc();
  if (!acl) ThrowFileError(errno, path);
  return AccessAcl(acl);
}

AccessAcl::~AccessAcl() {
  if (m_acl) acl_free(m_acl);
}

// The source gives up its handle, so that only one destructor frees it.
AccessAcl::AccessAcl(AccessAcl&& other) noexcept : m_acl(other.m_acl) { other.m_acl = nullptr; }

void AccessAcl::ForANewGroup() {
  const acl_entry_t group = EntryOf(m_acl, ACL_GROUP_OBJ);
  const acl_entry_t others = EntryOf(m_acl, ACL_OTHER);
  const acl_entry_t mask = EntryOf(m_acl, ACL_MASK);
  // Read before the group's entry is cleared below. The mask bounds what the group really had:
  // group 7 under mask 5 gives 5, so others with 6 keep 4.
  const mode_t oldGroup = BitsOf(group) & (mask ? BitsOf(mask) : 07);
  SetBits(others, BitsOf(others) & oldGroup);
  SetBits(group, 0);
}

mode_t AccessAcl::PermissionBits() const {
  const acl_entry_t mask = EntryOf(m_acl, ACL_MASK);
  const acl_entry_t group = mask ? mask : EntryOf(m_acl, ACL_GROUP_OBJ);
  // Owner 6, mask 5 and others 0 give 0650.
  return BitsOf(EntryOf(m_acl, ACL_USER_OBJ)) << 6 | BitsOf(group) << 3 |
         BitsOf(EntryOf(m_acl, ACL_OTHER));
}

void AccessAcl::GiveTo(int fd, const std::string& path) const {
  if (sys::CurrentOps().setAccessAcl(fd, m_acl) == 0) return;
  // Kept at once, since acl_equiv_mode may change errno before the error is reported.
  const int err = errno;
  mode_t mode = 0;
  // Zero means that the three basic entries are the whole ACL. No mode is set here; that remains
  // the caller's task.
  if (Unsupported(err) && acl_equiv_mode(m_acl, &mode) == 0) return;
  ThrowFileError(err, path);
}

}  // namespace links
