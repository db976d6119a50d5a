-- Store 3: the goods. Maker goods with their inputs, crops, animal produce, fruit, and tools
-- (obstacle tools, the barn and silo upgrade parts, the expansion parts). Storage type 1 is the
-- barn, 2 the silo; "sell_price_range_" is minimum, default and maximum price per unit. Train
-- orders: "train_order_group_" "A", "B" or "C" (three goods each; empty: never asked for) and
-- "train_order_car_type_" 1 and 2 the maker cars, 3 crops and fruit, 4 animal produce.

CREATE TABLE stores (_id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT);
INSERT INTO stores VALUES (3, 'Goods', NULL);

CREATE TABLE store3cats (_id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT, _is_simple_item INTEGER);
INSERT INTO store3cats VALUES
  (1, 'Maker goods', NULL, 0),
  (2, 'Crops', NULL, 0),
  (3, 'Animal produce', NULL, 0),
  (4, 'Fruit', NULL, 0),
  (5, 'Tools', NULL, 0);

-- Made in the makers of store 1 from "input": "store,category,product,quantity" per input.
CREATE TABLE store3cat1prods (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT,
  _buy_buckets TEXT, _sell_buckets TEXT, _min_version REAL, _max_version REAL, _visible_to TEXT,
  _is_new INTEGER, _is_active INTEGER, _visible_from_level INTEGER,
  storage_type_ INTEGER, sell_price_type_ INTEGER, sell_price_range_ TEXT, sell_price_count_factor_ INTEGER,
  description_ TEXT, completion_xp_ INTEGER,
  processing_time INTEGER, speedup_cost TEXT, output_count INTEGER, order_reward_xp_ INTEGER,
  order_reward_coins_ INTEGER, train_order_car_type_ INTEGER, train_order_group_ TEXT,
  input TEXT);
INSERT INTO store3cat1prods VALUES
  (1, 'Bread', NULL, NULL, '2,21', 1.0, -1.0, '0', 0, 1, 3, 1, 2, '15,21,36', 1,
   'Baked from wheat.', 5, 300, '1,1', 1, 6, 30, 1, 'A', '3,2,1,3'),
  (2, 'Butter', NULL, NULL, '2,82', 1.0, -1.0, '0', 0, 1, 5, 1, 2, '60,82,140', 1,
   'Churned from fresh milk.', 9, 600, '1,2', 1, 11, 110, 2, '', '3,3,2,2'),
  (3, 'Chicken Feed', NULL, NULL, '2,4', 1.0, -1.0, '0', 0, 1, 1, 1, 2, '3,4,7', 1,
   'Feeds the chickens.', 1, 120, '1,1', 3, 1, 4, 1, 'B', '3,2,1,2|3,2,2,1'),
  (4, 'Cow Feed', NULL, NULL, '2,7', 1.0, -1.0, '0', 0, 1, 3, 1, 2, '5,7,12', 1,
   'Feeds the cows.', 2, 180, '1,1', 3, 2, 7, 2, 'C', '3,2,2,2|3,2,3,1');

-- Sown on plow patches. "total_states" stages: the growing pictures, then the ripe one (the
-- crop layout's timeline of that number); the timeline after it is the harvest.
CREATE TABLE store3cat2prods (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT,
  _buy_buckets TEXT, _sell_buckets TEXT, _min_version REAL, _max_version REAL, _visible_to TEXT,
  _is_new INTEGER, _is_active INTEGER, _visible_from_level INTEGER,
  storage_type_ INTEGER, sell_price_type_ INTEGER, sell_price_range_ TEXT, sell_price_count_factor_ INTEGER,
  description_ TEXT, completion_xp_ INTEGER,
  processing_time INTEGER, speedup_cost TEXT, output_count INTEGER, order_reward_xp_ INTEGER,
  order_reward_coins_ INTEGER, train_order_car_type_ INTEGER, train_order_group_ TEXT,
  total_states INTEGER);
INSERT INTO store3cat2prods VALUES
  (1, 'Wheat', NULL, '2,0,0,0', '2,3', 1.0, -1.0, '0', 0, 1, 1, 2, 2, '1,3,5', 2,
   'Ripe in two minutes.', 1, 120, '1,1', 2, 1, 3, 3, 'A', 3),
  (2, 'Corn', NULL, '2,1,0,0', '2,7', 1.0, -1.0, '0', 0, 1, 2, 2, 2, '4,7,12', 2,
   'Ripe in five minutes.', 2, 300, '1,1', 2, 2, 7, 3, 'B', 3),
  (3, 'Soybean', NULL, '2,2,0,0', '2,10', 1.0, -1.0, '0', 1, 1, 4, 2, 2, '6,10,18', 2,
   'Ripe in ten minutes.', 3, 600, '1,2', 2, 3, 10, 3, 'C', 3);

-- Given by the animals of the habitats (3) and by the fruit trees (4).
CREATE TABLE store3cat3prods (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT,
  _buy_buckets TEXT, _sell_buckets TEXT, _min_version REAL, _max_version REAL, _visible_to TEXT,
  _is_new INTEGER, _is_active INTEGER, _visible_from_level INTEGER,
  storage_type_ INTEGER, sell_price_type_ INTEGER, sell_price_range_ TEXT, sell_price_count_factor_ INTEGER,
  description_ TEXT, completion_xp_ INTEGER,
  processing_time INTEGER, order_reward_xp_ INTEGER, order_reward_coins_ INTEGER,
  train_order_car_type_ INTEGER, train_order_group_ TEXT);
INSERT INTO store3cat3prods VALUES
  (1, 'Egg', NULL, NULL, '2,9', 1.0, -1.0, '0', 0, 1, 2, 1, 2, '6,9,15', 1,
   'Laid by a well-fed chicken.', 2, 1200, 3, 12, 4, 'A'),
  (2, 'Milk', NULL, NULL, '2,28', 1.0, -1.0, '0', 0, 1, 4, 1, 2, '20,28,45', 1,
   'Given by a well-fed cow.', 4, 3600, 6, 36, 4, 'C');

CREATE TABLE store3cat4prods (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT,
  _buy_buckets TEXT, _sell_buckets TEXT, _min_version REAL, _max_version REAL, _visible_to TEXT,
  _is_new INTEGER, _is_active INTEGER, _visible_from_level INTEGER,
  storage_type_ INTEGER, sell_price_type_ INTEGER, sell_price_range_ TEXT, sell_price_count_factor_ INTEGER,
  description_ TEXT, completion_xp_ INTEGER,
  processing_time INTEGER, order_reward_xp_ INTEGER, order_reward_coins_ INTEGER,
  train_order_car_type_ INTEGER, train_order_group_ TEXT);
INSERT INTO store3cat4prods VALUES
  (1, 'Apple', NULL, NULL, '2,14', 1.0, -1.0, '0', 0, 1, 3, 1, 2, '9,14,24', 1,
   'Picked from an apple tree.', 3, 2400, 4, 18, 3, 'B'),
  (2, 'Cherry', NULL, NULL, '2,22', 1.0, -1.0, '0', 1, 1, 5, 1, 2, '15,22,38', 1,
   'Picked from a cherry tree.', 5, 4800, 6, 28, 3, '');

-- Tools: 1 and 2 clear obstacles and withered trees, 3 to 5 upgrade the barn, 6 to 8 the silo,
-- 9 to 11 unlock expansions. "type" 1 obstacle tool, 2 upgrade part, 3 expansion part.
CREATE TABLE store3cat5prods (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT,
  _buy_buckets TEXT, _sell_buckets TEXT, _min_version REAL, _max_version REAL, _visible_to TEXT,
  _is_new INTEGER, _is_active INTEGER, _visible_from_level INTEGER,
  storage_type_ INTEGER, sell_price_type_ INTEGER, sell_price_range_ TEXT, sell_price_count_factor_ INTEGER,
  description_ TEXT, completion_xp_ INTEGER,
  type INTEGER);
INSERT INTO store3cat5prods VALUES
  (1, 'Dynamite', NULL, '1,3,0,0', '2,20', 1.0, -1.0, '0', 0, 1, 1, 1, 2, '14,20,34', 1, 'Blasts a rock away.', 0, 1),
  (2, 'Axe', NULL, '1,3,0,0', '2,20', 1.0, -1.0, '0', 0, 1, 1, 1, 2, '14,20,34', 1, 'Fells a cactus or a dead tree.', 0, 1),
  (3, 'Nails', NULL, '1,4,0,0', '2,30', 1.0, -1.0, '0', 0, 1, 1, 1, 2, '20,30,50', 1, 'For a bigger barn.', 0, 2),
  (4, 'Wood Plank', NULL, '1,4,0,0', '2,30', 1.0, -1.0, '0', 0, 1, 1, 1, 2, '20,30,50', 1, 'For a bigger barn.', 0, 2),
  (5, 'Screws', NULL, '1,4,0,0', '2,30', 1.0, -1.0, '0', 0, 1, 1, 1, 2, '20,30,50', 1, 'For a bigger barn.', 0, 2),
  (6, 'Bolt', NULL, '1,4,0,0', '2,30', 1.0, -1.0, '0', 0, 1, 1, 1, 2, '20,30,50', 1, 'For a bigger silo.', 0, 2),
  (7, 'Duct Tape', NULL, '1,4,0,0', '2,30', 1.0, -1.0, '0', 0, 1, 1, 1, 2, '20,30,50', 1, 'For a bigger silo.', 0, 2),
  (8, 'Paint Bucket', NULL, '1,4,0,0', '2,30', 1.0, -1.0, '0', 0, 1, 1, 1, 2, '20,30,50', 1, 'For a bigger silo.', 0, 2),
  (9, 'Land Deed', NULL, '1,5,0,0', '2,40', 1.0, -1.0, '0', 0, 1, 1, 1, 2, '28,40,68', 1, 'Claims new land.', 0, 3),
  (10, 'Mallet', NULL, '1,5,0,0', '2,40', 1.0, -1.0, '0', 0, 1, 1, 1, 2, '28,40,68', 1, 'Claims new land.', 0, 3),
  (11, 'Marker Stake', NULL, '1,5,0,0', '2,40', 1.0, -1.0, '0', 0, 1, 1, 1, 2, '28,40,68', 1, 'Claims new land.', 0, 3);
