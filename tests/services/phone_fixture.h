#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "../platform/engine_fixture.h"
#include "../platform/tap_counter_fixture.h"
#include "services/phone_services.h"

namespace vorandel {
namespace {

// A fixture's headless engine with the desktop's stand-ins for the phone's services provided to
// its scene, as the program runs the game.
template <class Base>
class WithPhoneServices : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    ASSERT_FALSE(this->HasFatalFailure());
    phone = PhoneServices::Local(this->GetScene());
  }
  void TearDown() override {
    Base::TearDown();  // the engine goes first: its components use the services to the end
    phone.reset();
  }

  std::unique_ptr<PhoneServices> phone;
};

using PhoneFixture = WithPhoneServices<EngineFixture>;
// The stand-ins over a scene of one button that counts the taps getting through to the game.
using StandInFixture = WithPhoneServices<TapCounterFixture>;

}  // namespace
}  // namespace vorandel
