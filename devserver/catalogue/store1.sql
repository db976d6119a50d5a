-- Store 1: the farm objects. Decorations, habitats, featured items, animals, fruit trees,
-- makers, the barn and the silo, obstacles, the roadside stall and land expansions.
-- Prices: buy buckets "currency,price,0,0" (1 gems, 2 coins), sell buckets "currency,value".
-- Goods and tools named here ("3_..." keys) are rows of store 3.

CREATE TABLE stores (_id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT);
INSERT INTO stores VALUES (1, 'Farm objects', NULL);

CREATE TABLE store1cats (_id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT, _is_simple_item INTEGER);
INSERT INTO store1cats VALUES
  (1, 'Decorations', NULL, 0),
  (2, 'Habitats', NULL, 0),
  (3, 'Featured items', NULL, 0),
  (4, 'Animals', NULL, 0),
  (5, 'Trees', NULL, 0),
  (6, 'Makers', NULL, 0),
  (7, 'Storage', NULL, 0),
  (8, 'Obstacles', NULL, 1),
  (9, 'Roadside stall', NULL, 0),
  (10, 'Expansions', NULL, 1);

-- Decorations (object type 3; fences join their neighbours).
CREATE TABLE store1cat1prods (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT,
  _buy_buckets TEXT, _sell_buckets TEXT, _min_version REAL, _max_version REAL, _visible_to TEXT,
  _is_new INTEGER, _is_active INTEGER, _visible_from_level INTEGER,
  description_ TEXT, xp_ INTEGER, type_ INTEGER, price_rate_ REAL, display_order_ INTEGER,
  width INTEGER, height INTEGER, pos_x INTEGER, pos_y INTEGER, anchor_x REAL, anchor_y REAL,
  is_rotatable INTEGER, is_animatable INTEGER, is_movable INTEGER, is_deletable INTEGER, total_states INTEGER,
  movable_to_inventory INTEGER, is_fence INTEGER);
INSERT INTO store1cat1prods VALUES
  (1, 'Wooden Fence', NULL, '2,10,0,0', '2,2', 1.0, -1.0, '0', 0, 1, 1,
   'A fence of pine boards.', 1, 3, 1.0, 1, 1, 1, 0, 0, 0.5, 0.0, 0, 0, 1, 1, 1, 1, 1),
  (2, 'Flower Pot', NULL, '2,40,0,0', '2,8', 1.0, -1.0, '0', 1, 1, 2,
   'Red geraniums in a clay pot.', 2, 3, 1.0, 2, 1, 1, 0, 0, 0.5, 0.0, 0, 0, 1, 1, 1, 1, 0),
  (3, 'Garden Bench', NULL, '2,120,0,0', '2,24', 1.0, -1.0, '0', 0, 1, 3,
   'A place to watch the crops grow.', 5, 3, 1.0, 3, 2, 1, 0, 0, 0.5, 0.0, 1, 0, 1, 1, 1, 1, 0),
  (4, 'Golden Scarecrow', NULL, '1,15,0,0', NULL, 1.0, -1.0, '0', 1, 1, 5,
   'Keeps crows and envy away.', 20, 27, 1.0, 4, 1, 1, 0, 0, 0.5, 0.0, 0, 1, 1, 1, 1, 1, 0),
  (5, 'Floor Fountain', NULL, '1,5,0,0', NULL, 1.0, -1.0, '0', 0, 1, 1,
   'A donation to charity: water.', 5, 3, 1.0, 5, 1, 1, 0, 0, 0.5, 0.0, 0, 0, 1, 1, 1, 1, 0),
  (6, 'Happy Duck Family', NULL, '1,5,0,0', NULL, 1.0, -1.0, '0', 0, 1, 1,
   'A donation to charity: water.', 5, 3, 1.0, 6, 1, 1, 0, 0, 0.5, 0.0, 0, 0, 1, 1, 1, 1, 0),
  (7, 'Marble Fountain', NULL, '1,10,0,0', NULL, 1.0, -1.0, '0', 0, 1, 1,
   'A donation to charity: water.', 10, 3, 1.0, 7, 1, 1, 0, 0, 0.5, 0.0, 0, 0, 1, 1, 1, 1, 0);

-- Habitats (object type 4): the animals of animal_type live in them, eat feed_info and give output.
CREATE TABLE store1cat2prods (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT,
  _buy_buckets TEXT, _sell_buckets TEXT, _min_version REAL, _max_version REAL, _visible_to TEXT,
  _is_new INTEGER, _is_active INTEGER, _visible_from_level INTEGER,
  description_ TEXT, xp_ INTEGER, type_ INTEGER, price_rate_ REAL, display_order_ INTEGER,
  width INTEGER, height INTEGER, pos_x INTEGER, pos_y INTEGER, anchor_x REAL, anchor_y REAL,
  is_rotatable INTEGER, is_animatable INTEGER, is_movable INTEGER, is_deletable INTEGER, total_states INTEGER,
  animal_count INTEGER, animal_type INTEGER, is_fenced INTEGER, production_time INTEGER, speedup_cost TEXT,
  feed_info TEXT, path_points TEXT, production_xp INTEGER, output TEXT, content_size TEXT);
INSERT INTO store1cat2prods VALUES
  (1, 'Chicken Coop', NULL, '2,150,0,0', '2,30', 1.0, -1.0, '0', 0, 1, 2,
   'Home for up to six chickens.', 10, 4, 1.0, 1, 4, 4, 0, 0, 0.5, 0.0, 0, 0, 1, 0, 1,
   6, 1, 1, 1200, '1,2', '3,1,3,1', '20,30|60,30|40,60|20,80|70,70', 2, '3,3,1,1', '40,40|40,40|44,44'),
  (2, 'Cow Pasture', NULL, '2,600,0,0', '2,120', 1.0, -1.0, '0', 0, 1, 4,
   'A fenced meadow for four cows.', 25, 4, 1.0, 2, 6, 6, 0, 0, 0.5, 0.0, 0, 0, 1, 0, 1,
   4, 2, 1, 3600, '1,4', '3,1,4,1', '30,40|110,40|70,100|30,120|120,120', 4, '3,3,2,1', '80,60|80,60|86,64');

-- Featured items: the plow patch (type 1), farm house (9), orders board (11), gift shop (31),
-- notice board (42) and mailbox (17).
CREATE TABLE store1cat3prods (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT,
  _buy_buckets TEXT, _sell_buckets TEXT, _min_version REAL, _max_version REAL, _visible_to TEXT,
  _is_new INTEGER, _is_active INTEGER, _visible_from_level INTEGER,
  description_ TEXT, xp_ INTEGER, type_ INTEGER, price_rate_ REAL, display_order_ INTEGER,
  width INTEGER, height INTEGER, pos_x INTEGER, pos_y INTEGER, anchor_x REAL, anchor_y REAL,
  is_rotatable INTEGER, is_animatable INTEGER, is_movable INTEGER, is_deletable INTEGER, total_states INTEGER);
INSERT INTO store1cat3prods VALUES
  (1, 'Plow Patch', NULL, '2,5,0,0', NULL, 1.0, -1.0, '0', 0, 1, 1,
   'A field to sow crops in.', 1, 1, 1.0, 1, 2, 2, 0, 0, 0.5, 0.0, 0, 0, 1, 1, 1),
  (2, 'Farm House', NULL, NULL, NULL, 1.0, -1.0, '0', 0, 1, 1,
   'Where the farmer lives.', 0, 9, 1.0, 2, 4, 4, 20, 20, 0.5, 0.0, 0, 0, 0, 0, 1),
  (3, 'Orders Board', NULL, NULL, NULL, 1.0, -1.0, '0', 0, 1, 1,
   'Orders of the town, delivered by truck.', 0, 11, 1.0, 3, 2, 2, 28, 12, 0.5, 0.0, 0, 0, 0, 0, 1),
  (4, 'Gift Shop', NULL, NULL, NULL, 1.0, -1.0, '0', 0, 1, 1,
   'Gifts to send to friends.', 0, 31, 1.0, 4, 2, 2, 32, 22, 0.5, 0.0, 0, 0, 0, 0, 1),
  (5, 'Notice Board', NULL, NULL, NULL, 1.0, -1.0, '0', 0, 1, 1,
   'News of the valley.', 0, 42, 1.0, 5, 1, 1, 33, 9, 0.5, 0.0, 0, 0, 0, 0, 1),
  (6, 'Mailbox', NULL, NULL, NULL, 1.0, -1.0, '0', 0, 1, 1,
   'Letters and the newspaper of friends.', 0, 17, 1.0, 6, 1, 1, 22, 12, 0.5, 0.0, 0, 0, 0, 0, 1);

-- Animals (object type 5), one kind per habitat. The guided tutorial buys three chickens at level 1.
CREATE TABLE store1cat4prods (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT,
  _buy_buckets TEXT, _sell_buckets TEXT, _min_version REAL, _max_version REAL, _visible_to TEXT,
  _is_new INTEGER, _is_active INTEGER, _visible_from_level INTEGER,
  description_ TEXT, xp_ INTEGER, type_ INTEGER, price_rate_ REAL, display_order_ INTEGER,
  animal_type INTEGER, animal_velocity INTEGER);
INSERT INTO store1cat4prods VALUES
  (1, 'Chicken', NULL, '2,50,0,0', '2,10', 1.0, -1.0, '0', 0, 1, 1,
   'Lays an egg after a meal of chicken feed.', 3, 5, 1.0, 1, 1, 20),
  (2, 'Cow', NULL, '2,250,0,0', '2,50', 1.0, -1.0, '0', 0, 1, 4,
   'Gives milk after a meal of cow feed.', 8, 5, 1.0, 2, 2, 12);

-- Fruit trees (object type 8); a withered tree is cleared with the axe.
CREATE TABLE store1cat5prods (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT,
  _buy_buckets TEXT, _sell_buckets TEXT, _min_version REAL, _max_version REAL, _visible_to TEXT,
  _is_new INTEGER, _is_active INTEGER, _visible_from_level INTEGER,
  description_ TEXT, xp_ INTEGER, type_ INTEGER, price_rate_ REAL, display_order_ INTEGER,
  width INTEGER, height INTEGER, pos_x INTEGER, pos_y INTEGER, anchor_x REAL, anchor_y REAL,
  is_rotatable INTEGER, is_animatable INTEGER, is_movable INTEGER, is_deletable INTEGER, total_states INTEGER,
  growing_time INTEGER, speedup_cost TEXT, growing_xp INTEGER, harvest_frequency INTEGER, output TEXT,
  withered_operation TEXT, poly_points TEXT, tree_type INTEGER);
INSERT INTO store1cat5prods VALUES
  (2, 'Apple Tree', NULL, '2,80,0,0', '2,16', 1.0, -1.0, '0', 0, 1, 3,
   'Bears apples four times before it withers.', 4, 8, 1.0, 1, 2, 2, 0, 0, 0.5, 0.0, 0, 0, 1, 1, 4,
   2400, '1,3', 3, 4, '3,4,1,2', '3,5,2', '0,40|40,0|80,40|40,120', 1),
  (3, 'Cherry Tree', NULL, '2,140,0,0', '2,28', 1.0, -1.0, '0', 1, 1, 5,
   'Bears cherries three times before it withers.', 6, 8, 1.0, 2, 2, 2, 0, 0, 0.5, 0.0, 0, 0, 1, 1, 4,
   4800, '1,5', 5, 3, '3,4,2,3', '3,5,2', '0,40|40,0|80,40|40,120', 2);

-- Makers (object type 2): each operation is a good of store 3 it can make.
CREATE TABLE store1cat6prods (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT,
  _buy_buckets TEXT, _sell_buckets TEXT, _min_version REAL, _max_version REAL, _visible_to TEXT,
  _is_new INTEGER, _is_active INTEGER, _visible_from_level INTEGER,
  description_ TEXT, xp_ INTEGER, type_ INTEGER, price_rate_ REAL, display_order_ INTEGER,
  width INTEGER, height INTEGER, pos_x INTEGER, pos_y INTEGER, anchor_x REAL, anchor_y REAL,
  is_rotatable INTEGER, is_animatable INTEGER, is_movable INTEGER, is_deletable INTEGER, total_states INTEGER,
  total_slots INTEGER, available_slots INTEGER, operations TEXT, construction_time INTEGER,
  construction_speedup_cost TEXT, makers_type INTEGER, slots_info TEXT, max_count INTEGER);
INSERT INTO store1cat6prods VALUES
  (1, 'Feed Mill', NULL, '2,100,0,0', '2,20', 1.0, -1.0, '0', 0, 1, 1,
   'Grinds grain into animal feed.', 5, 2, 1.0, 1, 3, 3, 0, 0, 0.5, 0.0, 1, 1, 1, 0, 3,
   6, 2, '3,1,3,1|3,1,4,1', 300, '1,2', 1, '1,5,3|1,10,6|1,20,9|1,40,12', 1),
  (2, 'Bakery', NULL, '2,400,0,0', '2,80', 1.0, -1.0, '0', 0, 1, 3,
   'Bakes bread from wheat.', 10, 2, 1.0, 2, 3, 3, 0, 0, 0.5, 0.0, 1, 1, 1, 0, 3,
   5, 2, '3,1,1,1', 900, '1,4', 2, '1,8,4|1,16,8|1,32,12', 1),
  (3, 'Dairy', NULL, '2,900,0,0', '2,180', 1.0, -1.0, '0', 1, 1, 5,
   'Churns milk into butter.', 15, 2, 1.0, 3, 3, 3, 0, 0, 0.5, 0.0, 1, 1, 1, 0, 3,
   5, 2, '3,1,2,1', 1800, '1,6', 3, '1,10,6|1,20,10|1,40,14', 1);

-- Storage (objects types 6 and 7): each upgrade step is
-- "level,capacity,item,count,item,count,item,count,image change" with the upgrade tools of store 3.
CREATE TABLE store1cat7prods (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT,
  _buy_buckets TEXT, _sell_buckets TEXT, _min_version REAL, _max_version REAL, _visible_to TEXT,
  _is_new INTEGER, _is_active INTEGER, _visible_from_level INTEGER,
  description_ TEXT, xp_ INTEGER, type_ INTEGER, price_rate_ REAL, display_order_ INTEGER,
  width INTEGER, height INTEGER, pos_x INTEGER, pos_y INTEGER, anchor_x REAL, anchor_y REAL,
  is_rotatable INTEGER, is_animatable INTEGER, is_movable INTEGER, is_deletable INTEGER, total_states INTEGER,
  initial_storage_capacity INTEGER, storage_upgrade_info TEXT);
INSERT INTO store1cat7prods VALUES
  (1, 'Barn', NULL, NULL, NULL, 1.0, -1.0, '0', 0, 1, 1,
   'Keeps goods, produce and tools.', 0, 6, 1.0, 1, 3, 3, 18, 8, 0.5, 0.0, 0, 0, 1, 0, 1,
   50, '2,75,3_5_3,1,3_5_4,1,3_5_5,1,0|3,100,3_5_3,2,3_5_4,2,3_5_5,2,1|4,150,3_5_3,4,3_5_4,4,3_5_5,4,0'),
  (2, 'Silo', NULL, NULL, NULL, 1.0, -1.0, '0', 0, 1, 1,
   'Keeps the harvested crops.', 0, 7, 1.0, 2, 2, 3, 22, 8, 0.5, 0.0, 0, 0, 1, 0, 1,
   50, '2,75,3_5_6,1,3_5_7,1,3_5_8,1,0|3,100,3_5_6,2,3_5_7,2,3_5_8,2,1|4,150,3_5_6,4,3_5_7,4,3_5_8,4,0');

-- Obstacles (object type 10): rocks are blasted with dynamite, cactuses cut with the axe.
CREATE TABLE store1cat8prods (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT,
  type INTEGER, width INTEGER, height INTEGER, pos_x INTEGER, pos_y INTEGER, anchor_x REAL, anchor_y REAL,
  operations TEXT, obstacle_type INTEGER, is_animatable INTEGER, poly_points TEXT);
INSERT INTO store1cat8prods VALUES
  (1, 'Rock', NULL, 10, 2, 2, 0, 0, 0.5, 0.0, '3,5,1', 1, 0, '0,32|64,0|128,32|64,64'),
  (2, 'Cactus', NULL, 10, 1, 1, 0, 0, 0.5, 0.0, '3,5,2', 2, 0, '0,16|32,0|64,16|32,80');

-- The roadside stall (object type 16): further sale slots for gems, or opened by friends.
CREATE TABLE store1cat9prods (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT,
  _buy_buckets TEXT, _sell_buckets TEXT, _min_version REAL, _max_version REAL, _visible_to TEXT,
  _is_new INTEGER, _is_active INTEGER, _visible_from_level INTEGER,
  description_ TEXT, xp_ INTEGER, type_ INTEGER, price_rate_ REAL, display_order_ INTEGER,
  width INTEGER, height INTEGER, pos_x INTEGER, pos_y INTEGER, anchor_x REAL, anchor_y REAL,
  is_rotatable INTEGER, is_animatable INTEGER, is_movable INTEGER, is_deletable INTEGER, total_states INTEGER,
  slot_unlock_info TEXT, slot_social_unlock_info TEXT, sale_delete_cost INTEGER, free_ad_time_interval INTEGER,
  free_ad_cost INTEGER);
INSERT INTO store1cat9prods VALUES
  (1, 'Roadside Stall', NULL, NULL, NULL, 1.0, -1.0, '0', 0, 1, 1,
   'Sells goods to neighbours passing by.', 0, 16, 1.0, 1, 3, 2, 26, 16, 0.5, 0.0, 0, 0, 1, 0, 1,
   '1,5|1,10|1,20|1,0', '2|4|6|0', 1, 300, 3);

-- Expansions (object type 22): locked land, unlocked with the expansion tools of store 3.
CREATE TABLE store1cat10prods (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT,
  type INTEGER, width INTEGER, height INTEGER, pos_x INTEGER, pos_y INTEGER, anchor_x REAL, anchor_y REAL,
  min_version INTEGER, unlock_info TEXT, unlock_level INTEGER, description TEXT, xp INTEGER);
INSERT INTO store1cat10prods VALUES
  (1, 'West Meadow', NULL, 22, 8, 8, 4, 38, 0.5, 0.0, 1, '3_5_9,1|3_5_10,1|3_5_11,1', 3,
   'Land beside the brook.', 30),
  (2, 'East Meadow', NULL, 22, 8, 8, 14, 38, 0.5, 0.0, 1, '3_5_9,2|3_5_10,2|3_5_11,2', 6,
   'Land below the old mill.', 60);
