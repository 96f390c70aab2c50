// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words a level source uses in Tiled: map properties, object types and properties.

constexpr const char* kPropName = "name";
constexpr const char* kPropNorth = "north";
constexpr const char* kPropSouth = "south";
constexpr const char* kPropEast = "east";
constexpr const char* kPropWest = "west";
constexpr const char* kPropSetup = "setup";  // a row of the level set-up table, in place of the name's
constexpr const char* kPropTileType = "type";
constexpr const char* kPropRecordX = "record_x";
constexpr const char* kPropRecordY = "record_y";
constexpr const char* kPropKind = "kind";

constexpr const char* kObjTrigger = "TRIGGER";
constexpr const char* kObjTriggerRecord = "TRIGGER_RECORD";
constexpr const char* kObjStart = "START_LOCATION";
constexpr const char* kObjRecord = "RECORD";
constexpr const char* kObjTileType = "TILETYPE";
constexpr const char* kObjOneWay = "ONE_WAY";

constexpr const char* kLevelExtension = ".ckl";
constexpr const char* kTilesFolder = "data/tiles/";
constexpr const char* kTilesetsFolder = "tilesets/";  // beside the maps: a .tsx for each sheet
constexpr const char* kTreePicture = "/backent/tree.png";

// Tile layers are named by their game layer first: "0 front", "1 collision", "2 back", "3 far".
constexpr const char* kLayerNames[4] = {"0 front", "1 collision", "2 back", "3 far"};
constexpr const char* kTypesLayerName = "types";
constexpr const char* kObjectsLayerName = "objects";
