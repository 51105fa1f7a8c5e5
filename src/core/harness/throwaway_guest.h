// For the developers' test scenes, which play without the hub and its account.
#pragma once

#include "core/net/replies.h"

namespace tilehaven::core {

// The login of a new guest with a random id.
Shared<model::request::RequestLogin> CreateThrowawayGuestLogin();

}  // namespace tilehaven::core
