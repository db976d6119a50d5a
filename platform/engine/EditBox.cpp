// Edit box: touches, the simulated keyboard's text and the shown labels.
#include "platform/engine/EditBox.h"

#include <cctype>

#include "platform/engine/Director.h"
#include "platform/engine/EditBoxDelegate.h"
#include "platform/engine/Keyboard.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"

namespace engine {

namespace {

// Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte of the last character, so a
// backspace removes a whole character. For "aé", bytes 61 C3 A9, it starts at 2, skips A9 and
// returns 1. An empty string gives 0.
size_t lastCharacterStart(const std::string& s) {
  if (s.empty()) return 0;
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return i;
}

}  // namespace

EditBox::~EditBox() {
  // The keyboard must not keep a pointer to a destroyed box, so this runs even for a box that was
  // never opened.
  Keyboard::getInstance()->detach(this);
  if (background_) background_->release();
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
  auto* box = new EditBox();
  if (!box->initWithSizeAndBackgroundSprite(size, background)) {
    delete box;
    return nullptr;
  }
  box->autorelease();
  return box;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background) {
  if (!Layer::init()) return false;
  ignoreAnchorPointForPosition(false);
  setAnchorPoint(Point(0.5f, 0.5f));
  setContentSize(size);
  if (background) {
    // The box holds its own reference, released in the destructor, so getBackground() stays valid
    // even if the sprite is removed from the children.
    background->retain();
    background_ = background;
    background_->setPreferredSize(size);
    background_->setAnchorPoint(Point(0.5f, 0.5f));
    background_->setPosition(Point(size.width / 2, size.height / 2));
    addChild(background_, -1);
  }
  label_ = LabelTTF::create("", fontName_, fontSize_);
  placeholderLabel_ = LabelTTF::create("", placeholderFontName_, placeholderFontSize_);
  for (LabelTTF* l : {label_, placeholderLabel_}) {
    l->setAnchorPoint(Point(0, 0.5f));
    l->setPosition(Point(0, size.height / 2));
    addChild(l);
  }
  setTouchEnabled(true);
  refreshLabels();
  return true;
}

// Copies the whole text and style state into both labels. Every setter that changes what is shown
// ends here, and so does typing. Visibility follows text_, so exactly one of the two labels shows.
void EditBox::refreshLabels() {
  std::string shown = text_;
  // One star per character, not per byte: "né" is three bytes but shows "**".
  if (inputFlag_ == EditBoxInputFlag::kPassword) shown.assign(LabelTTF::codePoints(text_), '*');
  label_->setString(shown);
  label_->setFontName(fontName_);
  label_->setFontSize(fontSize_);
  label_->setColor(fontColor_);
  label_->setVisible(!text_.empty());
  placeholderLabel_->setString(placeholder_);
  placeholderLabel_->setFontName(placeholderFontName_);
  placeholderLabel_->setFontSize(placeholderFontSize_);
  placeholderLabel_->setColor(placeholderColor_);
  placeholderLabel_->setVisible(text_.empty());
}

// Text set from code skips the length limit, the input mode and the capitals rule, and the
// delegate is not told. Null counts as empty.
void EditBox::setText(const char* text) {
  text_ = text ? text : "";
  refreshLabels();
}

void EditBox::setFont(const char* fontName, float fontSize) {
  setFontName(fontName);
  setFontSize(fontSize);
}

void EditBox::setFontName(const char* fontName) {
  // Null keeps the current font; a size of zero or less is ignored in the same way.
  if (fontName) fontName_ = fontName;
  refreshLabels();
}

void EditBox::setFontSize(float fontSize) {
  if (fontSize > 0) fontSize_ = fontSize;
  refreshLabels();
}

void EditBox::setFontColor(const Color3B& color) {
  fontColor_ = color;
  refreshLabels();
}

void EditBox::setPlaceHolder(const char* text) {
  placeholder_ = text ? text : "";
  refreshLabels();
}

void EditBox::setPlaceholderFont(const char* fontName, float fontSize) {
  setPlaceholderFontName(fontName);
  setPlaceholderFontSize(fontSize);
}

void EditBox::setPlaceholderFontName(const char* fontName) {
  if (fontName) placeholderFontName_ = fontName;
  refreshLabels();
}

void EditBox::setPlaceholderFontSize(float fontSize) {
  if (fontSize > 0) placeholderFontSize_ = fontSize;
  refreshLabels();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
  placeholderColor_ = color;
  refreshLabels();
}

void EditBox::setInputFlag(EditBoxInputFlag flag) {
  inputFlag_ = flag;
  refreshLabels();
}

void EditBox::setEnabled(bool enabled) {
  enabled_ = enabled;
  // Disabling in the middle of an edit ends it, and the delegate hears of that through endEditing.
  // Enabling again does not reopen the keyboard.
  if (!enabled) closeKeyboard();
}

void EditBox::openKeyboard() {
  if (!enabled_ || editing_) return;
  // Set before the keyboard and the delegate are called, so a nested openKeyboard() from either
  // returns at once.
  editing_ = true;
  Keyboard::getInstance()->attach(this);
  if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() {
  if (!editing_) return;
  Keyboard::getInstance()->detach(this);
  endEditing();
}

// Shared end of an edit for closeKeyboard and keyboardDetached. The flag falls before the delegate
// is called, so a closeKeyboard() from the callback does nothing.
void EditBox::endEditing() {
  editing_ = false;
  if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

// Judges a character by its first byte, so c must not be empty; keyboardInsertText passes at least
// one byte. The cast to unsigned char matters because isdigit is undefined for negative values.
bool EditBox::accepts(const std::string& c) const {
  auto ch = static_cast<unsigned char>(c[0]);
  switch (inputMode_) {
    case EditBoxInputMode::kNumeric:
      return std::isdigit(ch);
    case EditBoxInputMode::kDecimal:
      return std::isdigit(ch) || ch == '.';
    case EditBoxInputMode::kPhoneNumber:
      return std::isdigit(ch) || ch == '+' || ch == '*' || ch == '#' || ch == ' ';
    default:
      return true;
  }
}

// Decides from the text already typed whether the next character becomes a capital. Only
// single-byte characters are changed, since toupper works on one byte; longer UTF-8 sequences pass
// through as they are.
std::string EditBox::shaped(const std::string& c) const {
  bool upper = false;
  if (inputFlag_ == EditBoxInputFlag::kInitialCapsAllCharacters) upper = true;
  if (inputFlag_ == EditBoxInputFlag::kInitialCapsWord) upper = text_.empty() || text_.back() == ' ';
  if (inputFlag_ == EditBoxInputFlag::kInitialCapsSentence) {
    size_t end = text_.find_last_not_of(' ');
    // A sentence starts in blank text or after a full stop followed by a space. After "Hi. " end
    // is 2 and the size 4, so "y" becomes "Y"; after "Hi." the size is 3 and "y" stays small, as
    // in "3.y".
    upper = end == std::string::npos || (text_[end] == '.' && end + 1 < text_.size());
  }
  if (!upper || c.size() != 1) return c;
  return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c[0]))));
}

void EditBox::keyboardInsertText(const std::string& chunk) {
  if (!editing_) return;
  RefPtr<EditBox> keep = RefPtr<EditBox>::retain(this);  // the delegate may remove the box before the chunk's return
  // Kept to tell at the end whether the chunk changed anything, so the delegate gets one notice
  // per chunk and none when every character was refused.
  std::string before = text_;
  size_t i = 0;
  while (i < chunk.size()) {
    size_t len = 1;
    auto lead = static_cast<unsigned char>(chunk[i]);
    // The lead byte gives the length of the UTF-8 sequence: C3 means 2 bytes, E2 means 3, F0 means
    // 4. If the chunk ends early, substr returns just the bytes left.
    if (lead >= 0xF0) len = 4;
    else if (lead >= 0xE0) len = 3;
    else if (lead >= 0xC0) len = 2;
    std::string c = chunk.substr(i, len);
    i += len;
    // Tested before the length limit, so a full box still takes the return key. With "ab\ncd" the
    // delegate hears of "ab" first, then of the return, and "cd" is dropped.
    if (c == "\n") {
      if (text_ != before) {
        refreshLabels();
        if (delegate_) delegate_->editBoxTextChanged(this, text_);
      }
      keyboardReturn();
      return;
    }
    // Counted anew for each character, because text_ grows inside the loop. The limit is in
    // characters, so "é" uses one place, not two.
    if (maxLength_ > 0 && LabelTTF::codePoints(text_) >= static_cast<unsigned>(maxLength_)) break;
    if (accepts(c)) text_ += shaped(c);
  }
  if (text_ == before) return;
  refreshLabels();
  if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::keyboardDeleteBackward() {
  if (!editing_ || text_.empty()) return;
  text_.erase(lastCharacterStart(text_));
  refreshLabels();
  if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::keyboardReturn() {
  if (!editing_) return;
  RefPtr<EditBox> keep = RefPtr<EditBox>::retain(this);
  // Editing ends first, so editBoxReturn finds the box closed and may open it again. The delegate
  // is read afresh afterwards, as the end notice may have replaced it.
  closeKeyboard();
  if (delegate_) delegate_->editBoxReturn(this);
}

// The keyboard has already let go of the box, so only the editing state is wound up here. The test
// keeps a box that is not editing from sending an end notice.
void EditBox::keyboardDetached() {
  if (editing_) endEditing();
}

bool EditBox::hit(Touch* touch) const {
  // A hidden ancestor hides the box too, so the whole parent chain must be visible before the
  // touch point counts.
  for (const Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  Point local = convertTouchToNodeSpace(touch);
  return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

void EditBox::registerWithTouchDispatcher() {
  Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_, true);
}

bool EditBox::ccTouchBegan(Touch* touch, Event* event) {
  (void)event;
  return enabled_ && hit(touch);
}

void EditBox::ccTouchEnded(Touch* touch, Event* event) {
  (void)event;
  // The touch must also end on the box, so sliding off cancels the tap. openKeyboard checks
  // enabled_ again, which covers a box disabled during the touch.
  if (hit(touch)) openKeyboard();
}

void EditBox::onExit() {
  // Leaving the stage drops the keyboard without calling endEditing here, unlike closeKeyboard.
  if (editing_) {
    Keyboard::getInstance()->detach(this);
    editing_ = false;
  }
  Layer::onExit();
}

}  // namespace engine
