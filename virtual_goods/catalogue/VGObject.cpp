// Base row reading, resource lookups and the global access and stores maps.
#include "VGObject.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/VGUtil.h"
#include "VGResourceInfo.h"
#include "VGStore.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

// Fills the base fields of catalogue objects and holds the two global maps that list them. A
// registration goes straight into the access map, or waits in a shared list while a batch is open;
// lookups by key flush that list first, so waiting objects are found too. Registering, flushing
// and freeing raise a generation counter that tells holders of looked-up objects to look again.
// Picture paths and pack folders are remembered in the object itself.
KWMap* const VGObject::sVGAccessMap_ = new KWMap();
KWMapI* const VGObject::sVGStoresMap_ = new KWMapI();

namespace {
uint64_t gAccessMapGeneration = 1;
// Filings held back by open batches; each holds a reference to its object.
std::vector<KWMap::Entry>& waitingFilings() {
  // Created on first use and never deleted, so it is usable during static construction and at
  // exit.
  static std::vector<KWMap::Entry>* filings = new std::vector<KWMap::Entry>();
  return *filings;
}
// Batches may nest; only the end of the outermost one flushes.
int gBatchDepth = 0;
}  // namespace

VGObject::AccessMapBatch::AccessMapBatch() { ++gBatchDepth; }

VGObject::AccessMapBatch::~AccessMapBatch() {
  if (--gBatchDepth == 0) flushAccessMap();
}

void VGObject::flushAccessMap() {
  std::vector<KWMap::Entry>& filings = waitingFilings();
  if (filings.empty()) return;
  // Raised again although registering did so already, because only now do the waiting objects
  // enter the map.
  ++gAccessMapGeneration;
  std::vector<KWMap::Entry> taken;
  // Taking the list out first means that a filing made during the update goes into the emptied
  // list, not into the one being worked on.
  taken.swap(filings);
  std::vector<KWObject*> held;
  held.reserve(taken.size());
  // The pointers are copied so that the releases below do not depend on what setKeyValues leaves
  // in the list.
  for (const KWMap::Entry& filing : taken) held.push_back(filing.second);
  sVGAccessMap_->setKeyValues(taken);
  // Gives back the reference registerInAccessMap took, only after the map has been given the
  // objects.
  for (KWObject* object : held) object->release();
  // The next read fills the same storage.
  if (filings.empty()) filings.swap(taken);
}

VGObject::~VGObject() {
  if (m_resources != nullptr) m_resources->release();
}

std::string VGObject::toStr() const {
  return "retaincount_ =" + std::to_string(getRetainCount()) + "id_=" + std::to_string(m_id) + " name=" + m_name;
}

void VGObject::populate(KWSqliteDbManager* /*manager*/, sqlite3_stmt* statement, KWSqliteStatus& /*status*/,
                        void* /*context*/, void* /*secondContext*/) {
  // The kept folder contains the path, which is built from the id about to be read.
  m_packFolder.clear();
  if (m_resources != nullptr) m_resources->release();
  // Replaced even when the resource column is null, so a row read again does not keep its old
  // resources.
  m_resources = new KWMapI();
  m_id = getIntVal(statement, 0, 0);
  m_name = getStringVal(statement, 1, m_name);
  if (isNullColumn(statement, 2)) return;
  std::vector<std::string> entries;
  for (const std::string& entry : split(getStringVal(statement, 2, ""), '|', entries)) {
    KWRef<VGResourceInfo> info = KWMakeRef<VGResourceInfo>(entry);
    // Filed under the id in the entry, which is the index the resource lookups below search by.
    m_resources->setKeyValue(info->getID(), info.get());
  }
}

void VGObject::populate(const rapidjson::Value& node) {
  if (!node.IsObject()) return;
  m_packFolder.clear();
  auto id = node.FindMember("id");
  // A 64-bit id is accepted but cut to 32 bits. A missing member, or one of another type, leaves
  // the field as it was.
  if (id != node.MemberEnd() && id->value.IsInt64()) m_id = static_cast<int32_t>(id->value.GetInt64());
  auto name = node.FindMember("name");
  if (name != node.MemberEnd() && name->value.IsString()) m_name = name->value.GetString();
}

std::string VGObject::toJson() {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("id");
  writer.Int(m_id);
  writer.Key("name");
  writer.String(m_name.c_str(), static_cast<rapidjson::SizeType>(m_name.size()));
  writer.EndObject();
  return buffer.GetString();
}

std::string VGObject::getName() const { return m_name; }
std::string VGObject::getPath() const { return std::to_string(m_id); }
std::string VGObject::getKey() const { return std::to_string(m_id); }
std::string VGObject::getResourceCheckPath(int16_t /*resourceIndex*/) const { return std::string(); }

std::string VGObject::getPicturePath() const {
  // A farm of thousands shows a few rows many times over: one lookup per row.
  // The fallback is not kept: the copy may come without the found copies being forgotten.
  const uint64_t generation = VGLoadUtil::getResourcePathGeneration();
  // Only a found path is stored with its generation, so a fallback result leads to a new lookup on
  // the next call.
  if (m_pictureGeneration == generation) return m_picturePath;
  bool found = false;
  std::string path = VGLoadUtil::getResourcePath(const_cast<VGObject*>(this), getResourceCheckPath(1), &found);
  if (found) {
    m_picturePath = path;
    // This is the generation read before the lookup; if paths were forgotten meanwhile, it no
    // longer matches and the next call looks again.
    m_pictureGeneration = generation;
  }
  return path;
}

const std::string& VGObject::getPackFolder() const {
  // A farm of thousands draws a few rows many times over: the folder is built once per row.
  const std::string& resources = VGUtil::getResourcesPath();
  // The kept folder holds only while it still begins with the current resources path; comparing
  // the length as well rules out an old base that merely starts with the new one.
  const bool kept = !m_packFolder.empty() && m_packFolderBase == resources.size() &&
                    m_packFolder.compare(0, m_packFolderBase, resources) == 0;
  if (!kept) {
    m_packFolder = resources + getPath() + getResourceCheckPath(2);
    m_packFolderBase = resources.size();
  }
  return m_packFolder;
}

static VGResourceInfo* findResource(KWMapI* resources, int16_t resourceIndex) {
  if (resources == nullptr) return nullptr;
  return static_cast<VGResourceInfo*>(resources->getValueForKey(resourceIndex));
}

bool VGObject::isResourceLocal(int16_t resourceIndex) const {
  VGResourceInfo* info = findResource(m_resources, resourceIndex);
  return info != nullptr && info->isLocal();
}

int32_t VGObject::getResourceVersion(int16_t resourceIndex) const {
  VGResourceInfo* info = findResource(m_resources, resourceIndex);
  // An object without this resource reports -1.
  return info != nullptr ? info->getVersion() : -1;
}

int32_t VGObject::getResourceExtension(int16_t resourceIndex) const {
  VGResourceInfo* info = findResource(m_resources, resourceIndex);
  // A missing resource reports extension 1.
  return info != nullptr ? info->getExtension() : 1;
}

// populate reads these columns by position 0, 1 and 2, so derived classes add theirs behind them.
// In French this gives "_id,_name_fr,_resource_info".
std::string VGObject::getQueryCols() { return "_id," + VGLoadUtil::getLocalName("_name") + ",_resource_info"; }

VGObject* VGObject::getObjectForKey(const std::string& key) {
  flushAccessMap();
  return static_cast<VGObject*>(sVGAccessMap_->getValueForKey(key));
}

VGObject* VGObject::getCategory(int32_t storeId, int32_t categoryId) {
  // Must match the form VGCategory::getKey gives: 3 and 12 look up "3_12".
  return getObjectForKey(std::to_string(storeId) + "_" + std::to_string(categoryId));
}

VGObject* VGObject::getItem(int32_t storeId, int32_t categoryId, int32_t itemId) {
  return getObjectForKey(std::to_string(storeId) + "_" + std::to_string(categoryId) + "_" + std::to_string(itemId));
}

VGObject* VGObject::getProduct(int32_t storeId, int32_t categoryId, int32_t itemId) {
  return getItem(storeId, categoryId, itemId);
}

// Stores and categories hold their children and the children their parents, so each store's
// tree is taken apart first; objects that someone else still holds keep their parents.
uint64_t VGObject::getAccessMapGeneration() { return gAccessMapGeneration; }

void VGObject::freeAccessMap() {
  ++gAccessMapGeneration;
  // Hands waiting filings to the map first, so they are dropped with it and cannot be filed after
  // it was emptied.
  flushAccessMap();
  // Runs while the stores map still lists the stores; emptying the maps alone would leave parents
  // and children holding each other.
  for (const auto& entry : *sVGStoresMap_) static_cast<VGStore*>(entry.second)->detachTree();
  sVGStoresMap_->emptyMap();
  sVGAccessMap_->emptyMap();
}

void VGObject::registerInAccessMap() {
  ++gAccessMapGeneration;
  if (gBatchDepth == 0) {
    sVGAccessMap_->setKeyValue(getKey(), this);
    return;
  }
  // Keeps the object alive while it waits; flushAccessMap releases it.
  retain();
  // The key is taken now, not at the flush, so the id and parent must already be set.
  waitingFilings().emplace_back(getKey(), this);
}
