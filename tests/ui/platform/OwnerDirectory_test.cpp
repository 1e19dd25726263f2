// Owned controls are found by their exact name, whatever widget they are
// painted in, and leave the directory when destroyed.
#include "platform/OwnerDirectory.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <stdexcept>

TEST(OwnerDirectory, FindsByExactNameAndForgetsDestroyedControls) {
  QWidget owner, elsewhere;
  auto* marker = Owned(&owner, QStringLiteral("HBL_1"), new QWidget(&elsewhere));
  auto* other = Owned(&owner, QStringLiteral("HBL_10"), new QWidget(&owner));
  OwnerDirectory& directory = OwnerDirectory::Of(&owner);
  EXPECT_EQ(&OwnerDirectory::Of(&owner), &directory);
  EXPECT_EQ(directory.Find(QStringLiteral("HBL_1")), marker);
  EXPECT_EQ(marker->objectName(), QStringLiteral("HBL_1"));
  EXPECT_EQ(directory.Find(QStringLiteral("hbl_1")), nullptr);
  EXPECT_EQ(directory.Find(QStringLiteral("HBL_")), nullptr);
  EXPECT_THROW(Owned(&owner, QStringLiteral("HBL_10"), new QWidget(&owner)), std::logic_error);
  delete marker;
  EXPECT_EQ(directory.Find(QStringLiteral("HBL_1")), nullptr);
  EXPECT_EQ(directory.Find(QStringLiteral("HBL_10")), other);
  EXPECT_EQ(directory.Count(), 1);
}
