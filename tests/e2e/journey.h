#pragma once

#include <iostream>

#include <gtest/gtest.h>

#include "e2e/driver/evening.h"

namespace piecemeal::e2e {

/// A test of the real programs, from outside. One that fails leaves its logs and screens behind.
class Journey : public testing::Test, protected Evening {
 protected:
  void TearDown() override {
    if (!HasFailure()) return;
    const QDir evidence(QString("evidence/") +
                        testing::UnitTest::GetInstance()->current_test_info()->name());
    KeepEvidence(evidence);
    std::cerr << "Logs and screenshots are in " << evidence.absolutePath().toStdString() << '\n';
  }
};

}  // namespace piecemeal::e2e
