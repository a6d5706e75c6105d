/*
 * Hands out the connection returned last, or opens a new one when none is idle, so there are as
 * many as were ever needed at once. The mutex guards only the idle list.
 */
#include "server/store/connection_pool.h"

namespace drift_server {

ConnectionPool::ConnectionPool(Factory factory, std::unique_ptr<SqlConnection> first)
    : factory_(std::move(factory)), dialect_(first->dialect()) {
  // The dialect was read in the initializers, before this move leaves `first` empty.
  idle_.push_back(std::move(first));
}

ConnectionPool::Lease ConnectionPool::Borrow() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      std::unique_ptr<SqlConnection> connection = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(connection));
    }
  }
  // Connecting can be slow, so it happens outside the lock, and other threads can still borrow and
  // return meanwhile.
  return Lease(*this, factory_());
}

void ConnectionPool::GiveBack(std::unique_ptr<SqlConnection> connection) {
  // Null after Discard(): there is nothing to keep.
  if (!connection) return;
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(connection));
}

}  // namespace drift_server
