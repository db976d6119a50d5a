-- Store 2: the configuration rows. Gem and coin packs bought with real money, the achievements
-- (category 3), the data files (category 4: item 2_4_1 the level table, 2_4_2 to 2_4_4 the truck
-- orders' tables of kind counts, kinds and goods, 2_4_7 the train orders' coin table, 2_4_8 the
-- visitors' goods), the game constants (item 2_5_1), the truck-order clients, the visitor kinds
-- (category 8), the daily-login card game (item 2_10_1), the
-- rewarded video tickets (2_12_1 yellow, 2_12_2 red), the newspaper's video offers (2_13_1 to
-- 2_13_4) and the charity donations (category 11, which the game takes as the eleventh category:
-- categories 6 and 9 are here, empty, so that it is).

CREATE TABLE stores (_id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT);
INSERT INTO stores VALUES (2, 'Configuration', NULL);

CREATE TABLE store2cats (_id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT, _is_simple_item INTEGER);
INSERT INTO store2cats VALUES
  (1, 'Gem packs', NULL, 1),
  (2, 'Coin packs', NULL, 1),
  (3, 'Achievements', NULL, 1),
  (4, 'Data files', NULL, 1),
  (5, 'Game constants', NULL, 1),
  (6, 'Unused', NULL, 1),
  (7, 'Order clients', NULL, 1),
  (8, 'Visitors', NULL, 1),
  (9, 'Gift catalogue', NULL, 1),
  (10, 'Daily login', NULL, 1),
  (11, 'Charity donations', NULL, 1),
  (12, 'Video tickets', NULL, 1),
  (13, 'Newspaper video offers', NULL, 1);

-- In-app packs: "type" 1 gems, 2 coins; "value" the default price; sale percentages with their
-- own product ids in "available_sale_sku", their prices in "available_sale_values".
CREATE TABLE store2cat1items (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT,
  bundle_identifier TEXT, description TEXT, points INTEGER, price_tier INTEGER, value TEXT, type INTEGER,
  display_order INTEGER, available_sale_sku TEXT, min_version REAL, max_version REAL,
  available_sale_values TEXT, rewarded_items TEXT);
INSERT INTO store2cat1items VALUES
  (1, 'Pouch of Gems', NULL, 'farm.gems.small', '20 gems', 20, 1, '0.99', 1, 1, '', 1.0, -1.0, '{}', '[]'),
  (2, 'Chest of Gems', NULL, 'farm.gems.medium', '110 gems', 110, 5, '4.99', 1, 2, '20,30,50', 1.0, -1.0,
   '{"20":"3.99","30":"3.49","50":"2.49"}', '[]'),
  (3, 'Vault of Gems', NULL, 'farm.gems.large', '240 gems and a scarecrow', 240, 10, '9.99', 1, 3, '', 1.0, -1.0,
   '{}', '["1_1_4"]');

CREATE TABLE store2cat2items (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT,
  bundle_identifier TEXT, description TEXT, points INTEGER, price_tier INTEGER, value TEXT, type INTEGER,
  display_order INTEGER, available_sale_sku TEXT, min_version REAL, max_version REAL,
  available_sale_values TEXT, rewarded_items TEXT);
INSERT INTO store2cat2items VALUES
  (1, 'Sack of Coins', NULL, 'farm.coins.small', '1000 coins', 1000, 1, '0.99', 2, 1, '', 1.0, -1.0, '{}', '[]'),
  (2, 'Cart of Coins', NULL, 'farm.coins.large', '6000 coins', 6000, 5, '4.99', 2, 2, '', 1.0, -1.0, '{}', '[]');

-- Achievements: "type" the player action counted (1 plant, 2 harvest, 14 ship an order, 17 accept
-- a visitor), "sub_type" 1 any item or 2 only "item_key"; stage lists "stage,value|..."; a
-- "stage_timer" makes the row timed (minutes per stage).
CREATE TABLE store2cat3items (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT, description TEXT, hint_description TEXT,
  type INTEGER, sub_type INTEGER, count TEXT, item_key TEXT, reward_xp TEXT, reward_currency TEXT,
  reward_items TEXT, unlock_level INTEGER, pre_req_quest_id TEXT, sorting_order INTEGER, stage_timer TEXT,
  min_version REAL, max_version REAL);
INSERT INTO store2cat3items VALUES
  (1, 'Green Thumb', NULL, 'Plant _ crops', 'Plant any crop on a plowed patch', 1, 1, '1,5|2,25|3,100', '',
   '1,5|2,10|3,25', '1,2,50|2,2,150|3,1,5', '3,1_1_2', 1, '', 1, NULL, 1.0, -1.0),
  (2, 'Wheat Reaper', NULL, 'Harvest _ wheat', 'Harvest wheat from your patches', 2, 2, '1,10|2,40|3,150', '3_2_1',
   '1,5|2,15|3,30', '1,2,60|2,1,2|3,1,5', '', 1, '', 2, NULL, 1.0, -1.0),
  (3, 'Trucker', NULL, 'Ship _ truck orders', 'Fill orders on the orders board', 14, 1, '1,3|2,15|3,50', '',
   '1,10|2,20|3,40', '1,2,100|2,2,300|3,1,10', '', 2, '', 3, NULL, 1.0, -1.0),
  (4, 'Good Host', NULL, 'Accept _ visitor offers', 'Trade with the visitors', 17, 1, '1,3|2,10|3,30', '',
   '1,5|2,10|3,20', '1,2,80|2,2,200|3,1,8', '', 5, '', 4, NULL, 1.0, -1.0),
  (5, 'Harvest Rush', NULL, 'Harvest _ crops in - minutes', 'Harvest quickly', 2, 1, '1,10|2,20|3,40', '',
   '1,5|2,10|3,20', '1,2,40|2,2,80|3,1,3', '', 3, '', 5, '1,60|2,45|3,30', 1.0, -1.0);

-- Data files: each row's pack (resources/2/4/<id>/2/) holds a JSON file the game reads by name;
-- the texts' pack holds one localisation file per language (tools/make_texts.py).
CREATE TABLE store2cat4items (_id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT);
INSERT INTO store2cat4items VALUES
  (1, 'Level table', NULL),
  (2, 'Truck order kind counts', NULL),
  (3, 'Truck order kinds', NULL),
  (4, 'Truck order goods', NULL),
  (7, 'Train coin table', NULL),
  (8, 'Visitor goods', NULL),
  (9, 'Texts', NULL);

-- The constant groups, JSON objects.
CREATE TABLE store2cat5items (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT,
  npc_constants TEXT, invite_constants TEXT, rate_us_constants TEXT, train_order_constants TEXT);
INSERT INTO store2cat5items VALUES
  (1, 'Game constants', NULL,
   '{"unlock_level":5,"max_npc":2,"min_time_interval":120,"max_time_interval":900,"xp_awarded":5,"coins_awarded":{"1_10":{"min_coins":20,"max_coins":60},"11_99":{"min_coins":60,"max_coins":200}}}',
   '{"invite_reward_gems":2}',
   '{"rate_us_level":6,"rate_us":1,"max_popups":3,"minimum_level":6,"sessions_interval":5}',
   '{"train_unlockLevel":2,"train_base_points":20,"train_shortcut_cost":4,"xp_scale_factor_min":0.8,"xp_scale_factor_max":1.2,"max_help_orders_limit":3,"train_order_min_rate":0.5,"train_order_max_rate":1.5,"train_bonus_time_factor":3600,"no_of_frieght_cars":3,"train_order_start_time":1388534400,"train_arrival_interval":14400,"train_on_station_interval":72000,"train_points_factor_for_help":0.5,"leadeboard_display_user_limit":10,"item_max_quantity":15}');

CREATE TABLE store2cat7items (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT, xp_multiplier REAL, coin_multiplier REAL);
INSERT INTO store2cat7items VALUES
  (1, 'Baker Bea', NULL, 1.0, 1.2),
  (2, 'Farmer Joe', NULL, 1.2, 1.0),
  (3, 'Mayor Hill', NULL, 1.5, 1.5);

CREATE TABLE store2cat10items (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT,
  premium_plays_day INTEGER, number_of_goods_items INTEGER, number_of_tools_items INTEGER,
  number_of_expansion_items INTEGER, number_of_gems_items INTEGER, number_of_coins_items INTEGER,
  prob_goods INTEGER, prob_tools INTEGER, prob_expansions INTEGER, prob_gems INTEGER, prob_coins INTEGER,
  coin_base_amount INTEGER, coin_rand_min REAL, coin_rand_max REAL, gems_amount TEXT, premium_cost_list TEXT);
-- Twelve cards for a new player: the two goods visible at level 1, the two obstacle tools, six
-- upgrade parts, the gems and the coins.
INSERT INTO store2cat10items VALUES
  (1, 'Daily login', NULL, 3, 2, 2, 6, 1, 1, 40, 25, 10, 5, 20, 10, 0.8, 1.5, '[1,1,1,2,2,2,3,3,3,4]', '[0,2,4,8]');

-- Visitor kinds: the speech line, walking speed, seconds between idle moves, the percent chance of
-- an offer the player can fill and the factor on a good's sell price; the figure is the pack's
-- "1.ccbi" (resources/2/8/<id>/2/). The goods they ask for are in pack 2_4_8.
CREATE TABLE store2cat8items (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT, dialog_text TEXT, walking_speed REAL,
  idle_interval REAL, success_rate INTEGER, coin_multiplier REAL);
INSERT INTO store2cat8items VALUES
  (1, 'Mabel', NULL, 'Good day! I would pay well for some of your goods.', 300.0, 20.0, 70, 1.2),
  (2, 'Otis', NULL, 'My shop ran out. Can you help me?', 240.0, 30.0, 50, 1.4),
  (3, 'Wren', NULL, 'I am baking for the fair and need supplies!', 360.0, 25.0, 80, 1.1);

CREATE TABLE store2cat9items (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT, description TEXT, no_of_vouchers INTEGER,
  gems_awarded INTEGER, start_time TEXT, end_time TEXT, display_order INTEGER, probabilities TEXT,
  min_version REAL, max_version REAL);
-- Gifts bought with gift cards, by display order: one always on offer, one for this winter only,
-- one for a later app version. "probabilities" weighs the contents; "type" 2 is an inventory
-- item, any other a good of the barn or the silo.
INSERT INTO store2cat9items VALUES
  (1, 'Seed Basket', NULL, 'Seeds and a loaf for the farm.', 2, 5, NULL, NULL, 1,
   '[{"meta_id":"3_2_1","probability":60,"type":1,"quantity":5},{"meta_id":"3_1_1","probability":40,"type":1,"quantity":2}]',
   1.0, -1.0),
  (2, 'Winter Hamper', NULL, 'Warm treats for the cold days.', 4, 10, '2026-12-01 00:00:00',
   '2027-03-01 00:00:00', 2, '[{"meta_id":"3_1_2","probability":100,"type":1,"quantity":3}]', 1.0, -1.0),
  (3, 'Harvest Crate', NULL, 'A crate for a later season.', 3, 8, NULL, NULL, 3,
   '[{"meta_id":"3_2_1","probability":100,"type":1,"quantity":10}]', 99.0, -1.0);

-- Charity donations, "type" 11, in ascending product id as the donations popup lists them: three
-- decorations of store 1 and the bundle of all three. "points" would add gems; these add none.
CREATE TABLE store2cat11items (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT,
  bundle_identifier TEXT, description TEXT, points INTEGER, price_tier INTEGER, value TEXT, type INTEGER,
  display_order INTEGER, available_sale_sku TEXT, min_version REAL, max_version REAL,
  available_sale_values TEXT, rewarded_items TEXT);
INSERT INTO store2cat11items VALUES
  (1, 'Floor Fountain', NULL, 'charitywater_floorfountain', 'A floor fountain', 0, 5, '4.99', 11, 1, '', 1.0,
   -1.0, '{}', '["1_1_5"]'),
  (2, 'Happy Duck Family', NULL, 'charitywater_happyduck', 'A duck family', 0, 5, '4.99', 11, 2, '', 1.0, -1.0,
   '{}', '["1_1_6"]'),
  (3, 'Marble Fountain', NULL, 'charitywater_marblefountain', 'A marble fountain', 0, 10, '9.99', 11, 3, '',
   1.0, -1.0, '{}', '["1_1_7"]'),
  (4, 'Charity Bundle', NULL, 'charitywater_bundle', 'All three', 0, 15, '15', 11, 4, '', 1.0, -1.0, '{}',
   '["1_1_5", "1_1_6", "1_1_7"]');

-- The colour is the row's name; "probability" its weight, "spawn_time" the seconds after a used
-- ticket before the next one.
CREATE TABLE store2cat12items (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT, probability INTEGER, reward_gems INTEGER,
  spawn_time INTEGER);
INSERT INTO store2cat12items VALUES
  (1, 'Yellow', NULL, 1, 3, 43200),
  (2, 'Red', NULL, 1, 6, 43200);

-- What a watched video pays in the newspaper: "quantity" of the good "meta_id".
CREATE TABLE store2cat13items (
  _id INTEGER PRIMARY KEY, _name TEXT, _resource_info TEXT, meta_id TEXT, probability INTEGER,
  spawn_time INTEGER, quantity INTEGER);
INSERT INTO store2cat13items VALUES
  (1, 'Free wheat', NULL, '3_2_1', 50, 600, 10),
  (2, 'Free corn', NULL, '3_2_2', 50, 600, 8),
  (3, 'Free eggs', NULL, '3_4_2', 50, 600, 5),
  (4, 'Free chicken feed', NULL, '3_1_2', 50, 600, 6);
