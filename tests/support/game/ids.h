#pragma once

// Rows of the game's own tables that tests across the game lean on, named once. A test names here any row that another
// test names too.

// Characters.
inline constexpr int kPlayer = 1;

// Camps.
inline constexpr int kPlayerCamp = 1;
inline constexpr int kCampTownsfolk = 2;
inline constexpr int kBlightCamp = 5;

// Buildings.
inline constexpr int kWorkbench = 1;  ///< At most one at home; four logs and two stones.
inline constexpr int kCampfire = 2;
inline constexpr int kFurnace = 3;      ///< Burns wood, 5001.
inline constexpr int kFarmland = 4;     ///< Two plots, four at level 1, six at level 2.
inline constexpr int kPen = 5;          ///< Two places, four at level 1, and no level above.
inline constexpr int kTent = 6;         ///< Two working slots.
inline constexpr int kLumberYard = 7;   ///< Wood every 40 real seconds at speed 1; logging is work kind 1.
inline constexpr int kBeeBox = 10;      ///< Works without anyone.
inline constexpr int kStall = 11;       ///< Sells every 600 game seconds, 20 real seconds.
inline constexpr int kRefitBench = 12;  ///< Four planks and two ingots; fits parts to weapons.
inline constexpr int kGuestRoom = 13;   ///< Room 1: 20 coins a morning, no worker.
inline constexpr int kInn = 14;         ///< Room 2: 50 coins a morning, run by a worker.

// Rooms that are let, and the point of a room that takes the bed.
inline constexpr int kRentGuestRoom = 1;  ///< In scene 102, 20 coins a day.
inline constexpr int kRentInn = 2;        ///< In scene 103, 50 coins a day, with a worker.
inline constexpr int kBedPoint = 1;       ///< The furniture point of a let room that takes the bed.

// Scenes.
inline constexpr int kHome = 101;  ///< The shelter.
inline constexpr int kGuestRoomScene = 102;
inline constexpr int kForest = 110;
inline constexpr int kRiver = 120;
inline constexpr int kQuarry = 130;  ///< Shown on the world map by condition group 130.
inline constexpr int kTown = 150;
inline constexpr int kBoxingHall = 151;
inline constexpr int kRoad = 160;
inline constexpr int kBridge = 170;
inline constexpr int kLair = 180;
inline constexpr int kSharedPlace = 190;
inline constexpr const char* kHomeScene = "scene_bihusuo";
inline constexpr const char* kSharedPlaceScene = "scene_orchard";

// World map places.
inline constexpr int kQuarryMap = 8101;
inline constexpr int kBridgeMap = 8103;
inline constexpr int kLairMap = 8104;

// Tasks.
inline constexpr int kLetterTask = 101;  ///< The story's first task, which the yard gives.
inline constexpr int kFireTask = 105;
inline constexpr int kRoastTask = 106;
inline constexpr int kToolsTask = 107;
inline constexpr int kForestTask = 108;
inline constexpr int kTownTask = 109;
inline constexpr int kTentTask = 110;
inline constexpr int kHireTask = 111;
inline constexpr int kQuarryTask = 112;
inline constexpr int kAnvilTask = 113;
inline constexpr int kRoadTask = 114;
inline constexpr int kHeartTask = 117;
inline constexpr int kParcelTask = 201;
inline constexpr int kWordBackTask = 202;

// Story lines.
inline constexpr int kOldPineMeets = 11001;
inline constexpr int kWelcome = 15003;
inline constexpr int kLoggerBack = 15004;  ///< Dashu by the town's square once the story has passed his hiring.
inline constexpr int kOldPineMet = 20;     ///< A state of kOldPineMeets: met.
inline constexpr int kOldPineHunts = 30;   ///< And then: sends Ahe hunting.
inline constexpr int kIronPitPlot = 13011;
inline constexpr int kMinerStory = 13020;

// Attack kinds.
inline constexpr int kEdge = 2;  ///< A blade: what every creature can be hurt by.

// Buffs.
inline constexpr int kBattered = 100;  ///< Three cycles of the clock.
inline constexpr int kBleeding = 201;  ///< Real time, 8 s, stacks to three.
inline constexpr int kPoisoned = 202;
inline constexpr int kStunned = 204;  ///< Real time, 2 s: no stirring.
inline constexpr int kLimping = 205;  ///< Real time, 6 s: her speed down by 60%.
inline constexpr int kBuffStunned = 204;
inline constexpr int kStrong = 303;    ///< Good, two cycles.
inline constexpr int kEnraged = 501;   ///< Stronger and faster.
inline constexpr int kStartled = 502;  ///< Not shown.
inline constexpr int kCharmBuff = 9901;

// Units.
inline constexpr int kRabbit = 101;
inline constexpr int kOldPine = 401;

// Workers and hires.
inline constexpr int kShopkeeper = 1001;  ///< Sells 5 to 20 percent faster, drawn anew each time.
inline constexpr int kWorker = 1001;
inline constexpr int kDashu = 1002;      ///< Fee and wage 15, a logger who asks for a stone axe.
inline constexpr int kLogger = 1002;     ///< His talent logs 20 percent faster.
inline constexpr int kMiner = 1003;      ///< His talent is for mining.
inline constexpr int kOldShi = 1003;     ///< The miner, met at the old quarry.
inline constexpr int kFighter = 1004;    ///< Fee and wage 25.
inline constexpr int kAttendant = 1005;  ///< Half as much rent again.
inline constexpr int kBrawler = 1007;    ///< A fighter, fee and wage 35.
inline constexpr int kHireAhuang = 2006;
inline constexpr int kHireClub = 2001;
inline constexpr int kHireBow = 2002;

// Talents.
inline constexpr int kFleetTalent = 1100;
inline constexpr int kTalentHealth = 1200;

// Exchanges.
inline constexpr int kHunterGift = 401;  ///< The whole of group 4, and daily.

// Conditions.
inline constexpr int kFeeCondition = 4101;

// Materials.
inline constexpr int kFists = 1000;  ///< The player's default in the hand.
inline constexpr int kClub = 1001;   ///< A weapon that wears out and takes parts.
inline constexpr int kSpear = 1002;
inline constexpr int kMachete = 1003;
inline constexpr int kHammer = 1007;     ///< Heavy: fells the scorpion king in a few blows.
inline constexpr int kSlingshot = 1101;  ///< Fires pebbles.
inline constexpr int kBow = 1102;
inline constexpr int kTripleCrossbow = 1105;
inline constexpr int kRifle = 1108;
inline constexpr int kPebble = 1201;
inline constexpr int kArrow = 1202;
inline constexpr int kBolt = 1203;
inline constexpr int kBullet = 1204;
inline constexpr int kBomb = 1302;  ///< Thrown.
inline constexpr int kJawTrap = 1311;
inline constexpr int kFirstAid = 1321;
inline constexpr int kBarbs = 1402;
inline constexpr int kGrip = 1411;      ///< A part that fits the club.
inline constexpr int kStrawHat = 2001;  ///< 15 percent for logging and for mining.
inline constexpr int kLampHelmet = 2002;
inline constexpr int kJacket = 2101;  ///< Priority 30, in the same group.
inline constexpr int kLeatherCoat = 2102;
inline constexpr int kStoneAxe = 3001;  ///< A tool.
inline constexpr int kIronAxe = 3002;   ///< Logging speed 2.
inline constexpr int kStonePick = 3011;
inline constexpr int kFishingRod = 3021;  ///< Has no durability.
inline constexpr int kRidingBoar = 3101;  ///< 6.5 units a second, 300 durability, hoof prints.
inline constexpr int kBerries = 4001;     ///< Food that is eaten up.
inline constexpr int kRawMeat = 4002;     ///< 5 coins a piece at the stall.
inline constexpr int kFish = 4003;        ///< 5 coins a piece.
inline constexpr int kEgg = 4004;         ///< Price 5.
inline constexpr int kPotato = 4005;
inline constexpr int kCorn = 4006;
inline constexpr int kHoney = 4007;     ///< Price 9.
inline constexpr int kHoneyPrice = 11;  ///< What a passer-by pays for a pot laid out for sale.
inline constexpr int kRoastMeat = 4021;
inline constexpr int kBandage = 4101;
inline constexpr int kTonic = 4103;
inline constexpr int kWood = 5001;
inline constexpr int kStone = 5002;
inline constexpr int kHide = 5005;
inline constexpr int kBone = 5006;
inline constexpr int kFeather = 5007;
inline constexpr int kCarapace = 5008;
inline constexpr int kIronOre = 5010;
inline constexpr int kScrap = 5012;  ///< 20 real seconds to an ingot.
inline constexpr int kTusk = 5014;
inline constexpr int kPlank = 5101;  ///< Two logs each; the count can be raised.
inline constexpr int kRope = 5102;
inline constexpr int kCloth = 5103;
inline constexpr int kIngot = 5105;
inline constexpr int kAnvil = 5201;
inline constexpr int kPotatoSeed = 5301;  ///< Two potatoes every 240 real seconds.
inline constexpr int kCornSeed = 5302;    ///< Three corn cobs every 360 real seconds.
inline constexpr int kHerbSeed = 5303;
inline constexpr int kCompost = 5401;  ///< 50 percent for 300 steps.
inline constexpr int kHen = 5501;      ///< An egg every 180 real seconds.
inline constexpr int kGoat = 5502;
inline constexpr int kBerryBait = 5601;  ///< Waits 60 steps of 30 game seconds.
inline constexpr int kBed = 5701;        ///< 12 coins.
inline constexpr int kTable = 5702;      ///< 6.
inline constexpr int kLantern = 5703;    ///< 8 coins.
inline constexpr int kRug = 5704;
inline constexpr int kCoin = 6001;
inline constexpr int kHeart = 7002;
inline constexpr int kNeckCharm = 9911;
inline constexpr int kBackCharm = 9912;

// Templates.
inline constexpr const char* kPost = "lan_training_post.prefab";  ///< A straw post to strike at, no one's enemy.
inline constexpr int kPostHP = 1500;
inline constexpr int kScorpionHP = 30;  ///< The waste's scorpion, "lan_xiangweixie.prefab".
