/*
 * Registers objects in the process-wide ServiceLocator and checks lookup, replacement, error texts
 * and the creation of new instances. The type named in the call is the key, whatever the class of
 * the object stored under it.
 */
#include <gtest/gtest.h>

#include "foundation/ServiceLocator.h"

namespace {

struct IShape {
  virtual ~IShape() = default;
  virtual int Sides() const = 0;
};
struct Square : IShape {
  int sides = 4;
  int Sides() const override { return sides; }
};
namespace deep::inner {
struct Hidden {};
}  // namespace deep::inner

class ServiceLocatorTest : public ::testing::Test {
 protected:
  // The registry is shared by the whole process, so it is emptied on both sides of each test:
  // earlier entries cannot leak in, nor these leak out.
  void SetUp() override { ServiceLocator::ResetForNewProcess(); }
  void TearDown() override { ServiceLocator::ResetForNewProcess(); }
  static ServiceLocator& Registry() { return ServiceLocator::Instance(); }
};

TEST_F(ServiceLocatorTest, SecondRegistrationUnderAKeyReplacesTheFirst) {
  auto first = std::make_shared<Square>();
  auto second = std::make_shared<Square>();
  second->sides = 5;
  Registry().Register<IShape>(first);
  Registry().Register<IShape>(second);
  EXPECT_EQ(&Registry().Resolve<IShape>(), second.get());
  EXPECT_EQ(Registry().Resolve<IShape>().Sides(), 5);
}

TEST_F(ServiceLocatorTest, KeyIsTheNamedTypeNotTheObjectsClass) {
  Registry().Register<IShape>(std::make_shared<Square>());
  try {
    Registry().Resolve<Square>();
    // Without this line a Resolve that returned normally would skip the catch and pass.
    FAIL() << "Resolve of an unregistered key must throw";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Type 'Square' has not been registered.");
  }
}

TEST_F(ServiceLocatorTest, ErrorNamesTheTypeWithoutItsNamespaces) {
  EXPECT_THROW(
      {
        try {
          Registry().Resolve<deep::inner::Hidden>();
        } catch (const std::invalid_argument& e) {
          EXPECT_STREQ(e.what(), "Type 'Hidden' has not been registered.");
          // Rethrown so that the outer EXPECT_THROW still sees it after the text has been
          // compared.
          throw;
        }
      },
      std::invalid_argument);
}

TEST_F(ServiceLocatorTest, CreateNewInstanceMakesAFreshObjectOfTheStoredClass) {
  auto stored = std::make_shared<Square>();
  stored->sides = 9;
  Registry().Register<IShape>(stored);
  auto fresh = Registry().CreateNewInstanceOfService<IShape>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh.get(), stored.get());
  // 4 is Square's initial value and 9 the stored object's, so the new instance is built from
  // scratch, not copied.
  EXPECT_EQ(fresh->Sides(), 4);
  EXPECT_THROW(Registry().CreateNewInstanceOfService<Square>(), std::invalid_argument);
}

TEST(ShortTypeNameTest, DropsNamespacesOutsideTemplateArguments) {
  // Only the qualifiers before the outer name go; those inside the angle brackets stay.
  EXPECT_EQ(platform::ShortTypeName("a::b::Outer<c::X, d::Y>"), "Outer<c::X, d::Y>");
  EXPECT_EQ(platform::ShortTypeName("Plain"), "Plain");
  EXPECT_EQ(platform::ShortTypeName<deep::inner::Hidden>(), "Hidden");
}

}  // namespace
