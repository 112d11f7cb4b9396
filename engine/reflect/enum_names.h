#pragma once
// Names of an enum's values as content files write them. Specialise EnumNames<E> with a
// static `values` array of {value, "Name"} pairs; files may also give the number.

#include <string_view>
#include <utility>

namespace engine {

template <class E> struct EnumNames;  // no names: files give numbers

template <class E, class = void> struct HasEnumNames : std::false_type {};
template <class E> struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::values)>> : std::true_type {};

}  // namespace engine
