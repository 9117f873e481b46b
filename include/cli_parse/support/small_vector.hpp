#pragma once
// A vector of trivially copyable values that keeps its first N elements inline, so the common, small
// case never touches the heap. Only what the parser needs: push_back, resize (zeroed or not), indexing,
// iteration, clear.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

namespace cli_parse::support {

template <class T, std::size_t N>
class SmallVector {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "SmallVector holds plain values only");
  static_assert(N > 0);

 public:
  SmallVector() = default;
  SmallVector(const SmallVector& other) { append(other.begin(), other.end()); }
  SmallVector(SmallVector&& other) noexcept { steal(other); }
  SmallVector& operator=(const SmallVector& other) {
    if (this != &other) {
      clear();
      append(other.begin(), other.end());
    }
    return *this;
  }
  SmallVector& operator=(SmallVector&& other) noexcept {
    if (this != &other) {
      release();
      steal(other);
    }
    return *this;
  }
  ~SmallVector() { release(); }

  void push_back(const T& value) {
    if (size_ == capacity_) return grow_and_push(value);
    data_[size_++] = value;
  }
  /// Grows to `count` elements, the new ones zeroed (as a value-initialised `T` of plain data is), or
  /// shrinks to it.
  void resize(std::size_t count) {
    static_assert(std::is_trivially_default_constructible_v<T>, "zeroed bytes are a value-initialised T");
    if (count > capacity_) grow(std::max(capacity_ * 2, count));
    if (count > size_) std::memset(static_cast<void*>(data_ + size_), 0, (count - size_) * sizeof(T));
    size_ = count;
  }
  /// Grows to `count` elements, the new ones left unset (to be written before they are read), or
  /// shrinks to it.
  void resize_for_overwrite(std::size_t count) {
    if (count > capacity_) grow(std::max(capacity_ * 2, count));
    size_ = count;
  }
  void clear() noexcept { size_ = 0; }

  T& operator[](std::size_t i) { return assert(i < size_), data_[i]; }
  const T& operator[](std::size_t i) const { return assert(i < size_), data_[i]; }
  T& back() { return assert(size_ > 0), data_[size_ - 1]; }
  const T& back() const { return assert(size_ > 0), data_[size_ - 1]; }

  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  T* begin() noexcept { return data_; }
  T* end() noexcept { return data_ + size_; }
  const T* begin() const noexcept { return data_; }
  const T* end() const noexcept { return data_ + size_; }

 private:
  bool on_heap() const noexcept { return data_ != inline_; }

  void append(const T* first, const T* last) {
    const auto count = static_cast<std::size_t>(last - first);
    if (size_ + count > capacity_) grow(std::max(capacity_ * 2, size_ + count));
    if (count != 0) std::memcpy(data_ + size_, first, count * sizeof(T));
    size_ += count;
  }

  // `value` is taken by copy: it may be an element of this vector, whose storage growing frees.
  void grow_and_push(const T value) {
    grow(capacity_ * 2);
    data_[size_++] = value;
  }

  void grow(std::size_t capacity) {
    T* bigger = std::allocator<T>{}.allocate(capacity);
    if (size_ != 0) std::memcpy(bigger, data_, size_ * sizeof(T));
    release();
    data_ = bigger;
    capacity_ = capacity;
  }

  void release() noexcept {
    if (on_heap()) std::allocator<T>{}.deallocate(data_, capacity_);
    data_ = inline_;
    capacity_ = N;
  }

  void steal(SmallVector& other) noexcept {
    if (other.on_heap()) {
      data_ = other.data_;
      capacity_ = other.capacity_;
    } else if (other.size_ != 0) {
      std::memcpy(inline_, other.inline_, other.size_ * sizeof(T));
    }
    size_ = other.size_;
    other.data_ = other.inline_;
    other.capacity_ = N;
    other.size_ = 0;
  }

  T inline_[N];
  T* data_ = inline_;
  std::size_t size_ = 0;
  std::size_t capacity_ = N;
};

}  // namespace cli_parse::support
