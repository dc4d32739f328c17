#include "qm_os/credential.hpp"

#include "test_support/result.hpp"

namespace qm::os {
namespace {

void expect_a_credential_store(Credential& entry) {
  ASSERT_OK(entry.remove());
  EXPECT_EQ(entry.read().value(), std::nullopt);

  // The last character takes two UTF-16 units.
  const auto longest = std::string(Credential::max_length - 3, 'x') + "é🦉";
  for (const std::string& value : {std::string{"first"}, std::string{}, longest}) {
    ASSERT_OK(entry.write(value));
    EXPECT_EQ(entry.read().value(), value);
  }
  EXPECT_FALSE(entry.write(longest + 'x'));
  EXPECT_EQ(entry.read().value(), longest);

  EXPECT_OK(entry.remove());
  EXPECT_EQ(entry.read().value(), std::nullopt);
}

TEST(Credential, InMemory) { expect_a_credential_store(*Credential::in_memory()); }

TEST(Credential, InTheSystemStoreBesideOthers) {
  const auto neighbour = Credential::in_system_store("example.quillmere.test", "neighbour");
  ASSERT_OK(neighbour->write("kept"));
  expect_a_credential_store(*Credential::in_system_store("example.quillmere.test", "user"));
  EXPECT_EQ(neighbour->read().value(), "kept");
  EXPECT_OK(neighbour->remove());
}

}  // namespace
}  // namespace qm::os
