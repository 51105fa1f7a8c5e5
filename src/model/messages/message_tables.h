// Field tables of the game's messages, whose type tags follow from their names. A source file that declares messages
// ends with DEFINE_MESSAGE_LIST, whose function model/codec/record_classes.cpp calls: a message declared in the file is
// then known to the codec with no list to keep by hand, and no static constructor, which a static library would drop.
#pragma once

#include <utility>

#include "base/class_registry.h"
#include "base/fields.h"

namespace tilehaven::model::detail {

// Each declaration takes the next number of the file's __COUNTER__ and answers for it; other numbers answer null.
template <int N>
struct MessageSlot {};
template <int N>
const ClassInfo* DeclaredMessage(MessageSlot<N> /*unused*/) {
  return nullptr;
}

}  // namespace tilehaven::model::detail

#define DEFINE_MESSAGE(Name, tag, ...)                                   \
  DEFINE_CLASS(Name, tag, __VA_ARGS__);                                  \
  [[maybe_unused]] static const ::tilehaven::ClassInfo* DeclaredMessage( \
      ::tilehaven::model::detail::MessageSlot<__COUNTER__> /*unused*/) { \
    return &Name::Class();                                               \
  }                                                                      \
  static_assert(true)

// A message of the game itself. Only sign-in, server status and refusal take the platform's "com.qrv.game.model".
#define DEFINE_REQUEST(Name, ...) DEFINE_MESSAGE(Name, "com.qrv.mahjong.game.model.request." #Name, __VA_ARGS__)
#define DEFINE_RESPONSE(Name, ...) DEFINE_MESSAGE(Name, "com.qrv.mahjong.game.model.response." #Name, __VA_ARGS__)

// Placed after the file's last message, in namespace tilehaven::model: defines Function(ClassRegistry&), which adds
// them in the order of declaration.
#define DEFINE_MESSAGE_LIST(Function)                                                                        \
  void Function(::tilehaven::ClassRegistry& registry) {                                                      \
    using namespace request;                                                                                 \
    using namespace response;                                                                                \
    [&]<int... I>(std::integer_sequence<int, I...>) {                                                        \
      ((DeclaredMessage(detail::MessageSlot<I>()) ? registry.Add(*DeclaredMessage(detail::MessageSlot<I>())) \
                                                  : void()),                                                 \
       ...);                                                                                                 \
    }(std::make_integer_sequence<int, __COUNTER__>());                                                       \
  }                                                                                                          \
  static_assert(true)

namespace tilehaven::model {

// One list for each file of messages.
void AddLeaderboardMessages(ClassRegistry& registry);
void AddLoginMessages(ClassRegistry& registry);
void AddMatchMessages(ClassRegistry& registry);
void AddPrivateRoomMessages(ClassRegistry& registry);
void AddProfileMessages(ClassRegistry& registry);
void AddRewardMessages(ClassRegistry& registry);
void AddShopMessages(ClassRegistry& registry);
void AddTableMessages(ClassRegistry& registry);

}  // namespace tilehaven::model
