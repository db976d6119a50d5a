// Crediting the server's voucher records: which records count, what one credit changes (balance,
// time stamp, server total, change set, the received count and the gift manager's badge), that
// a record counts once, and that the credit sits in one posting bracket.
#include <limits>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "PostingFixture.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/UI/Gifts/TKVoucherManager.h"
#include "Classes/UI/Gifts/TKVoucherModel.h"

namespace postingtests {
namespace {

// Feeds JSON voucher records to the voucher manager and checks each place a credit writes to. The
// records are loaded into the manager's list, then those newer than the user's time stamp and with
// a positive amount are added up. The sum goes to the balance, the server total and the stored
// received count, while the stamp moves up to the newest credited record. That stamp is what keeps
// a record from counting twice, so loading must be followed by a credit from the user's current
// stamp.
class VoucherTest : public PostingTest {
 protected:
  // The base set-up comes first because state() and its managers are used right after it. The
  // stamp 150 is the dividing line for the test data: a record at 100 is old, one at 200 is new.
  void SetUp() override {
    PostingTest::SetUp();
    state()->getUser()->updateVoucherTimeStamp(150);
    ASSERT_NE(gifts(), nullptr);
  }

  TKGameStateHandler* handler() { return state()->getGameStateHandler(); }
  TKVoucherManager* vouchers() { return state()->getVoucherManager(); }
  TKGiftManager* gifts() { return state()->getGiftManager(); }
  TKUser* user() { return state()->getUser(); }
  static KWUserDefaults* defaults() { return KWUserDefaults::sharedInstance(); }
  // The default of -99 tells a missing key apart from a stored zero.
  static int received() { return defaults()->getIntForKey(kVoucherCountKey, -99); }
  // Reads the stamp among the changes waiting to be posted; -1 means that no credit has put one
  // there.
  static int64_t deltaStamp() {
    return TKDeltaManager::sharedDeltaManager()->getPutMap()->getLongLongValueForKey("vouchers_ts", -1);
  }

  // Loads the records and credits them from the user's time stamp, as both callers do.
  void loadAndCredit(const std::string& records) {
    KWRef<KWArray> array = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(records));
    ASSERT_TRUE(array) << records;
    ASSERT_TRUE(vouchers()->loadFromServer(array.get()));
    // The stamp is read anew on each call, so a second call starts from where the first one left
    // it.
    vouchers()->updateUserVoucherInfo(user()->getVoucherTimeStamp());
  }
};

TEST_F(VoucherTest, CreditsTheNewerRecordsWithAPositiveAmount) {
  struct Case {
    const char* name;
    const char* records;
    int storedCount;  // "voucher_count" before; -1 for none
    int credited;
    int32_t stamp;
  };
  // Skipped records do not move the stamp either. With amounts 0 at 400, -3 at 450 and 2 at 220,
  // two vouchers are credited and the stamp becomes 220, not 450. Otherwise a later good record at
  // 300 would count as old.
  const Case cases[] = {
      {"two of three are newer", R"([{"amount": 1, "ts": 100}, {"amount": 1, "ts": 200}, {"amount": 1, "ts": 300}])",
       -1, 2, 300},
      {"the stored count grows", R"([{"amount": 2, "ts": 400}])", 3, 2, 400},
      {"a record without amount beside a good one", R"([{"ts": 500}, {"amount": 1, "ts": 300}])", -1, 1, 300},
      {"zero and negative amounts are skipped",
       R"([{"amount": 0, "ts": 400}, {"amount": -3, "ts": 450}, {"amount": 2, "ts": 220}])", -1, 2, 220},
      {"another receiver counts like the others", R"([{"receiver_id": "someone-else", "amount": 1, "ts": 200}])", -1,
       1, 200},
      {"elements that are no maps are skipped", R"([null, 5, "x", [1], {"amount": 1, "ts": 151}])", -1, 1, 151},
      {"the equal stamp is not newer", R"([{"amount": 1, "ts": 150}])", -1, 0, 150},
      {"a record without ts is never newer", R"([{"amount": 4}])", -1, 0, 150},
      {"an empty array", "[]", -1, 0, 150},
      {"only bad records", R"([{"amount": 0, "ts": 400}, {"ts": 500}])", -1, 0, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user()->updateVoucherTimeStamp(150);
    // Subtracting the whole balance brings it to zero, so each row's balance equals its credit.
    user()->updateVouchers(kGArithmaticOperationTypeSubtract, user()->getVouchers());
    state()->getUserStats()->updateServerVoucher(10);
    // Removes the stamp left by the previous row, so that -1 afterwards proves nothing was
    // written.
    TKDeltaManager::sharedDeltaManager()->getPutMap()->deleteValueForKey("vouchers_ts");
    // Rows without a stored count get a zero written, since the defaults would otherwise still
    // hold the previous row's total.
    if (c.storedCount >= 0)
      defaults()->setKeyValue(kVoucherCountKey, c.storedCount);
    else
      defaults()->setKeyValue(kVoucherCountKey, 0);
    gifts()->setAnyNewGiftCard(false);
    // The value -1 cannot come from a credit, so it shows below whether the badge count was
    // touched.
    gifts()->setNewGiftCardCount(-1);
    const int before = received();
    os::testing::clearLog();

    loadAndCredit(c.records);
    // Looks at the character after the opening bracket: a brace means the first element is a map,
    // a closing bracket means there is none. Just the row starting with null gets past this, and
    // its element 0 must be logged as skipped.
    if (c.records[1] != '{' && c.records[1] != ']') {
      EXPECT_TRUE(os::testing::logContains("voucher 0 is no map; skipped"));
    }

    EXPECT_EQ(user()->getVouchers(), c.credited);
    EXPECT_EQ(user()->getVoucherTimeStamp(), c.stamp);
    EXPECT_EQ(state()->getUserStats()->getServerVoucher(), 10 + c.credited);
    EXPECT_EQ(received(), before + c.credited);
    EXPECT_EQ(gifts()->isAnyNewGiftCard(), c.credited > 0);
    // The badge shows the running total and not this credit alone: with 3 stored and 2 credited it
    // reads 5.
    EXPECT_EQ(gifts()->getNewGiftCardCount(), c.credited > 0 ? received() : -1);
    EXPECT_EQ(deltaStamp(), c.credited > 0 ? c.stamp : -1);
    EXPECT_FALSE(state()->isPostingDisabled()) << "the bracket closes";
  }
}

TEST_F(VoucherTest, TheSameArrayAgainCreditsNothing) {
  const char* records = R"([{"amount": 1, "ts": 100}, {"amount": 1, "ts": 200}, {"amount": 1, "ts": 300}])";
  loadAndCredit(records);
  ASSERT_EQ(user()->getVouchers(), 2);
  ASSERT_EQ(received(), 2);
  // The first pass credited the records at 200 and 300 and left the stamp at 300, so none of the
  // three is newer now.
  loadAndCredit(records);
  EXPECT_EQ(user()->getVouchers(), 2);
  EXPECT_EQ(user()->getVoucherTimeStamp(), 300);
  EXPECT_EQ(received(), 2);
  EXPECT_EQ(state()->getUserStats()->getServerVoucher(), 2);
}

// Amounts near the 32-bit limit: every sum the credit makes stops at the largest value.
TEST_F(VoucherTest, HugeAmountsStopAtTheLargestBalance) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // The count and the server total start one below the limit and reach it with the first record.
  // The balance starts at zero, holds 2147483000 after the first and would pass 2147483647 with
  // the second.
  defaults()->setKeyValue(kVoucherCountKey, kMax - 1);
  state()->getUserStats()->updateServerVoucher(kMax - 1);
  loadAndCredit(R"([{"amount": 2147483000, "ts": 200}, {"amount": 2147483000, "ts": 300}])");
  EXPECT_EQ(user()->getVouchers(), kMax);
  // Reaching the limit does not stop the stamp, so the capped records are not credited again.
  EXPECT_EQ(user()->getVoucherTimeStamp(), 300);
  EXPECT_EQ(state()->getUserStats()->getServerVoucher(), kMax);
  EXPECT_EQ(received(), kMax);
  EXPECT_EQ(gifts()->getNewGiftCardCount(), kMax);
  EXPECT_FALSE(state()->isPostingDisabled());
}

TEST_F(VoucherTest, AStoredCountThatIsNoNumberReadsZero) {
  // Text under the count key is taken as zero, so the credit of 2 gives 2 and replaces the text.
  defaults()->setKeyValue(kVoucherCountKey, std::string("lots"));
  loadAndCredit(R"([{"amount": 2, "ts": 200}])");
  EXPECT_EQ(received(), 2);
  EXPECT_EQ(gifts()->getNewGiftCardCount(), 2);
}

TEST_F(VoucherTest, RecordsAreReadFieldByField) {
  loadAndCredit(R"([{"receiver_id": "u77", "amount": 3, "sender_id": "f1", "ts": 1700000200, "sender_name": "Ann"},
                    {}])");
  KWArray* list = vouchers()->getVoucherList();
  // The empty map still becomes a model. Its defaults, amount -1 and time stamp 0, keep it from
  // being credited.
  ASSERT_EQ(list->count(), 2);
  auto* full = static_cast<TKVoucherModel*>(list->getValueAtIndex(0));
  EXPECT_EQ(full->getClientId(), "u77");
  EXPECT_EQ(full->getAmount(), 3);
  EXPECT_EQ(full->getSenderId(), "f1");
  EXPECT_EQ(full->getTimeStamp(), 1700000200);
  EXPECT_EQ(full->getSenderName(), "Ann");
  auto* empty = static_cast<TKVoucherModel*>(list->getValueAtIndex(1));
  EXPECT_EQ(empty->getAmount(), -1);
  EXPECT_EQ(empty->getTimeStamp(), 0);

  // One second below the record's stamp is enough, as the comparison is strict. The result holds
  // the same model object as the list, not a copy.
  KWRef<KWArray> newer = KWRef<KWArray>::adopt(vouchers()->getVoucherArrayAfterTimeStampR(1700000199));
  ASSERT_EQ(newer->count(), 1);
  EXPECT_EQ(newer->getValueAtIndex(0), full);
  // A manager that has loaded nothing returns an empty array instead of null, so callers can count
  // it directly.
  TKVoucherManager fresh;
  KWRef<KWArray> none = KWRef<KWArray>::adopt(fresh.getVoucherArrayAfterTimeStampR(0));
  EXPECT_EQ(none->count(), 0) << "no list yet";
}

// No post starts while the credit is under way, and the next post carries all of it.
TEST_F(VoucherTest, TheNextPostCarriesTheWholeCredit) {
  handler()->startPostMechanism();
  // Counted after the post mechanism has started, so a fetch made by the start itself is not taken
  // for one made by the credit.
  const size_t before = fetches();
  loadAndCredit(R"([{"amount": 1, "ts": 200}, {"amount": 1, "ts": 300}])");
  EXPECT_EQ(fetches(), before);
  EXPECT_FALSE(state()->isPostingDisabled());
  // Moving the clock is what brings the post. Exactly one is expected, so the credit is not split
  // over several.
  app.advanceSeconds(10.1);
  ASSERT_EQ(fetches(), before + 1);
  KWRef<KWMap> body = lastBody();
  ASSERT_TRUE(body);
  // The stamp is sent twice, at the top of the body and again inside put_data, and both must show
  // the newest credited record.
  EXPECT_EQ(body->getLongLongValueForKey("vouchers_ts", -1), 300);
  KWMap* puts = asKWMap(body->getValueForKey("put_data"));
  ASSERT_NE(puts, nullptr) << lastBodyText();
  EXPECT_EQ(puts->getLongLongValueForKey("vouchers_ts", -1), 300);
  KWMap* sentUser = asKWMap(puts->getValueForKey("user"));
  ASSERT_NE(sentUser, nullptr) << lastBodyText();
  EXPECT_EQ(sentUser->getIntValueForKey("vouchers", -1), 2) << lastBodyText();
  // Ends the posting started above, so it does not run on past this test.
  handler()->stopPostMechanism();
}

}  // namespace
}  // namespace postingtests
