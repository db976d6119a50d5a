// TKLanguageCell: one row of the language popup with two languages, each a flag, its name and a
// check mark on the player's language. Read from "TKLanguageCell.ccbi".
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/TKLayoutCell.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKLanguageCellInfo;

class TKLanguageCell : public TKLayoutCell {
 public:
  static constexpr float kTouchedScale = 1.1f;

  // A new cell read from its document (autoreleased), or none.
  static TKLanguageCell* getInstance();
  static TKLanguageCell* create();
  ~TKLanguageCell() override;

  // Fills the row; a null right side empties and hides it.
  void updateCell(TKLanguageCellInfo* left, TKLanguageCellInfo* right);
  // Whether the point (cell space) is on a shown flag; keeps which one.
  bool cellIconTouched(const engine::Point& point) override;
  void cellIconScaleUp(bool animated);
  void cellIconScaleDown(bool animated);
  // The code and flag of the touched side, empty when none.
  std::string getLanguageCode() const;
  std::string getCountryFlagPath() const;
  // Shows the check mark of the touched side.
  void updateSelectedCell();
  int getTouchedIconIndex() const { return touchedIconIndex; }

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Sprite, cell1_backgroundImage);
  KW_LAYOUT_MEMBER(engine::Sprite, cell2_backgroundImage);
  KW_LAYOUT_MEMBER(engine::LabelTTF, cell1_countryName);
  KW_LAYOUT_MEMBER(engine::LabelTTF, cell2_countryName);
  KW_LAYOUT_MEMBER(engine::Sprite, cell1_checkImage);
  KW_LAYOUT_MEMBER(engine::Sprite, cell2_checkImage);

  std::string languageCode1;
  std::string languageCode2;
  std::string flagImagePath1;
  std::string flagImagePath2;

 private:
  engine::Sprite* touchedFlag() const;

  int touchedIconIndex = 0;
};
