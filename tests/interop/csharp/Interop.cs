// Interop: the platform serializer's side of the save-record interop tests.
//
// The classes below have the exact shape of the game's save record (class
// names, member names, member types, declaration order), so the .NET
// BinaryFormatter writes and reads the same streams as the game. The
// assembly is built as "Tessivane.Game", so the library string it writes is
// "Tessivane.Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null".
//
//   mono Tessivane.Game.exe states                   the names of the built-in states
//   mono Tessivane.Game.exe write STATE OUT.bin      serialise one built-in state
//   mono Tessivane.Game.exe dump IN.bin [OUT.json]   deserialise and dump as exact JSON
//   mono Tessivane.Game.exe bench IN.bin SECONDS     time save and load of a record
//
// The dump is the save tool's exact JSON: one object per record, members in
// declaration order, each BigInt as {"value", "words", "used", "text"} plus
// "ref" when the same BigInt object occurs in more than one member.

using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Numerics;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class DigitsArray {
    public static readonly uint AllBits = 0xFFFFFFFF;
    public static readonly uint HiBitSet = 0x80000000;

    public uint[] m_data;
    public int m_dataUsed;
}

[Serializable]
public class BigInt {
    public DigitsArray m_digits;
    public string m_StringWrapper;

    // The canonical used-word count of a storage.
    static int ResetDataUsed(uint[] words) {
        bool negative = (words[words.Length - 1] & DigitsArray.HiBitSet) != 0;
        int used = words.Length;
        if (!negative) {
            while (used > 1 && words[used - 1] == 0) used--;
            if (used == 0) used = 1;
        } else {
            while (used > 1 && words[used - 1] == DigitsArray.AllBits) used--;
            used++;
        }
        return used;
    }

    static BigInt Make(uint[] words, string text) {
        var d = new DigitsArray { m_data = words, m_dataUsed = ResetDataUsed(words) };
        return new BigInt { m_digits = d, m_StringWrapper = text };
    }

    // The parameterless constructor: zero in two words, one of them used.
    public static BigInt Zero() {
        return new BigInt { m_digits = new DigitsArray { m_data = new uint[2], m_dataUsed = 1 },
                            m_StringWrapper = "0" };
    }

    // The signed 64-bit constructor (and the implicit conversion from int).
    public static BigInt FromLong(long v) {
        var words = new uint[4];
        string text = v < 0 ? "-1" : "0";
        for (int i = 0; v != 0 && i < 4; i++) {
            words[i] = (uint)(v & 0xFFFFFFFF);
            v >>= 32;
        }
        return Make(words, text);
    }

    // A result of arithmetic: `asked` words asked for (one more allocated),
    // holding the two's complement of value, side text "DigitsArray".
    public static BigInt Arith(string value, int asked) {
        return FromWords(BigInteger.Parse(value, CultureInfo.InvariantCulture), asked + 1, "DigitsArray");
    }

    // A value made from bytes: no side text at all.
    public static BigInt FromBytes(string value, int asked) {
        return FromWords(BigInteger.Parse(value, CultureInfo.InvariantCulture), asked + 1, null);
    }

    static BigInt FromWords(BigInteger value, int count, string text) {
        var words = new uint[count];
        BigInteger mask = new BigInteger(uint.MaxValue);
        BigInteger v = value;
        for (int i = 0; i < count; i++) {
            words[i] = (uint)(v & mask);
            v >>= 32; // arithmetic: a negative value fills with ones
        }
        return Make(words, text);
    }

    // The value as the game reads it: used words as stored, the words above
    // them sign-extended from the top bit of the last allocated word.
    public BigInteger Value() {
        uint[] words = m_digits.m_data;
        bool negative = words.Length > 0 && (words[words.Length - 1] & DigitsArray.HiBitSet) != 0;
        int used = Math.Min(Math.Max(m_digits.m_dataUsed, 0), words.Length);
        BigInteger result = BigInteger.Zero;
        for (int i = used - 1; i >= 0; i--) result = (result << 32) + words[i];
        if (negative) result -= BigInteger.One << (32 * used);
        return result;
    }
}

[Serializable]
public struct ProductInfo {
    public string Name;
    public int Image;
    public BigInt totalCashEarned;
}

[Serializable]
public struct MissionInfo {
    public int tierIndex;
    public int missionIndex;
    public int rewardIndex;
    public int missionType;
    public string missionTitle;
    public string missionReward;
    public BigInt cashThatPlayerHas;
    public int levelThatPlayerHas;
    public int clickThatPlayerHas;
    public int upgradeThatPlayerHas;
    public int spinThatPlayerHas;
    public int freeThatPlayerHas;
    public BigInt cashToComplete;
    public int levelToComplete;
    public int clickToComplete;
    public int upgradeToComplete;
    public int spinToComplete;
    public int freeToComplete;
    public BigInt cashReward;
    public int diamondReward;
    public int taskPointsReward;
    public bool isDone;
    public int freeMissionCounter;

    public static MissionInfo Empty() {
        return new MissionInfo { missionTitle = "", cashReward = BigInt.FromLong(0) };
    }
}

[Serializable]
public struct GameInformation {
    public bool resetMission;
    public bool RemindLater;
    public int PlayerAvatar;
    public int PlayerProduct;
    public bool tutorialFinised;
    public bool resetTutorialMiddleFinished;
    public bool resetTutorialFinised;
    public bool hasName;
    public string PlayerName;
    public int FranchisesUnlocked;
    public int FranchiseOneLevel;
    public int FranchiseTwoLevel;
    public int FranchiseThreeLevel;
    public int FranchiseFourLevel;
    public int FranchiseFiveLevel;
    public int FranchiseOneMutiplier;
    public int FranchiseTwoMutiplier;
    public int FranchiseThreeMutiplier;
    public int FranchiseFourMutiplier;
    public int FranchiseFiveMutiplier;
    public int TaskPoints;
    public int TaskPointsToReward;
    public int TaskMilestone;
    public int DroneCounter;
    public int DroneMilestone;
    public int LetterMilestone;
    public bool LetterReward;
    public int whichLetterReward;
    public int ClickCounter;
    public int ClickMilestone;
    public BigInt ClickMilestoneMultiplier;
    public int FloorMilestone;
    public int FloorMilestoneMultiplier;
    public int availableRollCount;
    public int rollTimer;
    public bool shouldLogin;
    public int positionOnBoard;
    public int playerColorChoice;
    public int playerFloorChoice;
    public int wheelCounter;
    public int diamondMenuCounter;
    public int droneCounter;
    public int customizationCounter;
    public int adCounter;
    public int playerSound;
    public int playerMusic;
    public int resetCount;
    public int resetCurrency;
    public int playerTickets;
    public BigInt thisResetCash;
    public BigInt lastResetCash;
    public BigInt allTimeResetCurrency;
    public BigInt totalCash;
    public BigInt bestResetCash;
    public BigInt allTimeCash;
    public bool resetOn;
    public int cashAchievementCounter;
    public ProductInfo bestReset;
    public ProductInfo lastReset;
    public string firstLogin;
    public string lastResetTime;
    public bool[] isFloorOpen;
    public bool[] isColorOpen;
    public float bonusTimeLeft;
    public bool bonusOne;
    public bool bonusTwo;
    public bool bonusThree;
    public float fillPercentageToSet;
    public float timeLeftToBuildFloor;
    public int whichFloorBuilding;
    public bool[] AchievementsUnlocked;
    public int bonusNumber;
    public int TempBonusMaxedTimes;
    public MissionInfo[] missionList;
}

[Serializable]
public struct FloorInformation {
    public string CompanyName;
    public string ProductName;
    public int FloorLevel;
    public int SalesCounter;
    public BigInt ProfitCounter;
    public BigInt ProfitToReset;
    public int SalesToReset;
    public int LevelToReset;
    public int ManualProductionCounter;
    public int AutoProductionCounter;
    public int MarketingCounter;
    public int BoxPriceCounter;
    public int OfflineIncomeCounter;
    public BigInt LevelFormulaAssist;
    public BigInt ManualProductionFormulaAssist;
    public BigInt AutoProductionFormulaAssist;
    public BigInt MarketingFormulaAssist;
    public BigInt OfflineIncomeFormulaAssist;
    public int ManualProductionLevel;
    public int AutoProductionLevel;
    public int MarketingLevel;
    public int BoxPriceLevel;
    public int OfflineIncomeLevel;
    public int UnlockedUpgrades;
    public int ManualProductionResetLevel;
    public int AutoProductionInstanceLevel;
    public int BoxPriceResetLevel;
    public int OfflineIncomeResetLevel;
    public int DiscountResetLevel;
    public int SpeedResetLevel;
    public BigInt ManualProduction;
    public BigInt AutoProduction;
    public int Marketing;
    public BigInt BoxPrice;
    public int SalesPerClick;
    public BigInt OfflineIncomeMultiplier;
    public int MarketResearchBonus;
    public BigInt UpgradeManualProductionModifier;
    public BigInt UpgradeAutoProductionModifier;
    public BigInt UpgradeBoxPriceModifier;
    public BigInt UpgradeOfflineIncomeModifier;
    public BigInt TemporaryBoxPriceModifier;
    public BigInt ResetUpgradeManualProductionModifier;
    public BigInt ResetUpgradeAutoProductionModifier;
    public BigInt ResetUpgradeBoxPriceModifier;
    public BigInt ResetUpgradeOfflineIncomeModifier;
    public float TimeToAutoClick;
    public int TimeUpgradeNumber;
    public int TimeUpgradeAchievementNumber;
    public int TimeUpgradeResetNumber;
    public int CashUpgradeNumber;
    public int FranchiseCountOne;
    public int FranchiseCountTwo;
    public int FranchiseCountThree;
    public int FranchiseCountFour;
    public int FranchiseCountFive;
    public int TimeDiscountNumber;
    public int ProductionDiscountNumber;
    public int EverythingDiscountNumber;
}

[Serializable]
public class GameData {
    public static GameData dataInstance;
    public const string StorageKey = "TessivaneProgress";

    public GameInformation gameInfo;
    public bool[] whichFloor;
    public int onScreenFloor;
    public FloorInformation floorInfo;
    public string lastLogin;

    public GameData() {}

    public GameData(GameInformation sessionData, FloorInformation floorData, string lastLog) {
        gameInfo = sessionData;
        floorInfo = floorData;
        lastLogin = lastLog;
    }
}

// The built-in states the tests exchange with the game.
static class States {
    public static readonly string[] Names = { "fresh", "founded", "late", "odd" };

    public static GameData Build(string name) {
        switch (name) {
        case "fresh": return Fresh();
        case "founded": return Founded();
        case "late": return Late();
        case "odd": return Odd();
        }
        throw new ArgumentException("unknown state: " + name);
    }

    // The default constructor's state, named as a first start names it.
    static GameData Default(string now) {
        var gi = new GameInformation {
            RemindLater = true, TaskPointsToReward = 100, ClickMilestoneMultiplier = BigInt.FromLong(1),
            FloorMilestoneMultiplier = 1, availableRollCount = 3, shouldLogin = true, playerSound = 1,
            playerMusic = 1, thisResetCash = BigInt.FromLong(0), allTimeResetCurrency = BigInt.FromLong(0),
            totalCash = BigInt.FromLong(0), allTimeCash = BigInt.FromLong(0),
            bestReset = new ProductInfo { Name = "", Image = 6, totalCashEarned = BigInt.FromLong(0) },
            lastReset = new ProductInfo { Name = "", Image = 6, totalCashEarned = BigInt.FromLong(0) },
            firstLogin = now, lastResetTime = now,
            isFloorOpen = new bool[] { true, false, false, false, false, false },
            isColorOpen = new bool[] { true, false, false, false, false, false, false, false, false, false, false, false },
            missionList = new MissionInfo[] { MissionInfo.Empty(), MissionInfo.Empty(), MissionInfo.Empty() },
        };
        var fi = new FloorInformation {
            FloorLevel = 1, ProfitCounter = BigInt.FromLong(0), ProfitToReset = BigInt.FromLong(15000),
            SalesToReset = 300, LevelToReset = 7, LevelFormulaAssist = BigInt.FromLong(300),
            ManualProductionFormulaAssist = BigInt.FromLong(3000), AutoProductionFormulaAssist = BigInt.FromLong(100),
            MarketingFormulaAssist = BigInt.FromLong(75), OfflineIncomeFormulaAssist = BigInt.FromLong(60),
            ManualProductionLevel = 1, MarketingLevel = 1, BoxPriceLevel = 1, OfflineIncomeLevel = 1,
            ManualProduction = BigInt.FromLong(1), AutoProduction = BigInt.FromLong(5), Marketing = 1,
            BoxPrice = BigInt.FromLong(0), SalesPerClick = 1, OfflineIncomeMultiplier = BigInt.FromLong(5),
            TemporaryBoxPriceModifier = BigInt.FromLong(1), TimeToAutoClick = 5f,
        };
        return new GameData(gi, fi, now);
    }

    static GameData Fresh() {
        var gd = Default("1/2/2024 3:04:05 PM");
        string name = "userHasNoNameYet";
        gd.gameInfo.PlayerName = name;
        gd.floorInfo.CompanyName = name;
        return gd;
    }

    static GameData Founded() {
        var gd = Default("1/2/2024 3:04:05 PM");
        gd.gameInfo.hasName = true;
        gd.gameInfo.PlayerAvatar = 2;
        gd.gameInfo.PlayerProduct = 4;
        gd.gameInfo.PlayerName = "Ada";
        gd.floorInfo.CompanyName = "Ada Works";
        gd.floorInfo.ProductName = "Widgets";
        gd.gameInfo.FranchiseOneMutiplier = 1;
        gd.gameInfo.FranchiseTwoMutiplier = 1;
        gd.gameInfo.FranchiseThreeMutiplier = 1;
        gd.gameInfo.FranchiseFourMutiplier = 1;
        gd.gameInfo.FranchiseFiveMutiplier = 1;
        for (int i = 0; i < 3; i++) {
            gd.gameInfo.missionList[i].cashThatPlayerHas = BigInt.FromLong(0);
            gd.gameInfo.missionList[i].cashToComplete = BigInt.FromLong(0);
        }
        gd.lastLogin = "1/2/2024 3:10:42 PM";
        return gd;
    }

    // Seven resets in: multi-word, negative and shared values, texts beyond
    // ASCII, missions in progress, and the never-written members still absent.
    static GameData Late() {
        var gd = Founded();
        var gi = gd.gameInfo;
        var fi = gd.floorInfo;
        gi.PlayerName = "Zoë Ångström";
        fi.CompanyName = "株式会社テスト 🚀";
        fi.ProductName = "Crème brûlée";
        gi.tutorialFinised = true;
        gi.resetTutorialMiddleFinished = true;
        gi.resetTutorialFinised = true;
        gi.RemindLater = false;
        gi.FranchisesUnlocked = 3;
        gi.FranchiseOneLevel = 12; gi.FranchiseTwoLevel = 7; gi.FranchiseThreeLevel = 1;
        gi.FranchiseOneMutiplier = 8; gi.FranchiseTwoMutiplier = 4; gi.FranchiseThreeMutiplier = 2;
        gi.TaskPoints = 340; gi.TaskPointsToReward = 400; gi.TaskMilestone = 3;
        gi.LetterMilestone = 5; gi.LetterReward = true; gi.whichLetterReward = 2;
        gi.ClickCounter = 2147483000; gi.ClickMilestone = 9;
        gi.ClickMilestoneMultiplier = BigInt.Arith("512", 3);
        gi.FloorMilestone = 4; gi.FloorMilestoneMultiplier = 16;
        gi.availableRollCount = 0; gi.rollTimer = 3599;
        gi.shouldLogin = false; gi.positionOnBoard = 17;
        gi.playerColorChoice = 5; gi.playerFloorChoice = 3;
        gi.wheelCounter = 88; gi.diamondMenuCounter = 0; gi.droneCounter = 41;
        gi.customizationCounter = 6; gi.adCounter = 23;
        gi.playerSound = 0; gi.playerMusic = 1;
        gi.resetCount = 7; gi.resetCurrency = 105; gi.playerTickets = 12;
        gi.thisResetCash = BigInt.Arith("98765432109876543210", 4);
        gi.allTimeResetCurrency = BigInt.FromBytes("105", 2);
        gi.totalCash = BigInt.Arith("123456789012345678901234567890", 5);
        gi.allTimeCash = BigInt.Arith("340282366920938463463374607431768211457", 7);
        gi.cashAchievementCounter = 11;
        var lastRun = BigInt.Arith("4294967296", 3);
        gi.bestReset = new ProductInfo { Name = "Crème brûlée", Image = 3, totalCashEarned = lastRun };
        gi.lastReset = new ProductInfo { Name = "Tea", Image = 1, totalCashEarned = lastRun };
        gi.firstLogin = "1/2/2024 3:04:05 PM";
        gi.lastResetTime = "3/14/2024 9:26:53 AM";
        gi.isFloorOpen = new bool[] { true, true, true, true, false, false };
        gi.isColorOpen = new bool[] { true, false, true, false, false, true, false, false, false, false, false, true };
        gi.bonusTimeLeft = 97.25f;
        gi.bonusOne = true;
        gi.fillPercentageToSet = 0.1f;
        gi.timeLeftToBuildFloor = 1234.5f;
        gi.whichFloorBuilding = 4;
        gi.bonusNumber = 3; gi.TempBonusMaxedTimes = 2;
        gi.missionList = new MissionInfo[] {
            new MissionInfo { tierIndex = 2, missionIndex = 5, rewardIndex = 1, missionType = 2,
                              missionTitle = "Earn 1.5aa", missionReward = "25 💎",
                              cashThatPlayerHas = BigInt.Arith("-2", 2), cashToComplete = BigInt.Arith("1500000000000000000000", 4),
                              cashReward = BigInt.FromLong(0), diamondReward = 25, taskPointsReward = 40 },
            new MissionInfo { tierIndex = 2, missionIndex = 1, rewardIndex = 0, missionType = 1,
                              missionTitle = "Tap 500 times", missionReward = "",
                              cashThatPlayerHas = BigInt.FromLong(0), clickThatPlayerHas = 500, clickToComplete = 500,
                              cashToComplete = BigInt.FromLong(0), cashReward = BigInt.Arith("77000000000", 3),
                              taskPointsReward = 20, isDone = true },
            new MissionInfo { tierIndex = 1, missionIndex = 9, missionType = 6, missionTitle = "",
                              cashReward = BigInt.FromLong(0), freeThatPlayerHas = 1, freeToComplete = 3,
                              freeMissionCounter = 2 },
        };
        fi.FloorLevel = 41; fi.SalesCounter = 1700;
        fi.ProfitCounter = BigInt.Arith("-2", 2);
        fi.ProfitToReset = BigInt.FromLong(135000);
        fi.SalesToReset = 1700; fi.LevelToReset = 42;
        fi.ManualProductionCounter = 5; fi.AutoProductionCounter = 3; fi.MarketingCounter = 2;
        fi.OfflineIncomeCounter = 1;
        fi.LevelFormulaAssist = BigInt.Arith("18446744073709551616", 4);
        fi.ManualProductionFormulaAssist = BigInt.Arith("900000", 3);
        fi.ManualProductionLevel = 6; fi.AutoProductionLevel = 9; fi.MarketingLevel = 8;
        fi.BoxPriceLevel = 4; fi.OfflineIncomeLevel = 5; fi.UnlockedUpgrades = 5;
        fi.AutoProductionInstanceLevel = 3; fi.DiscountResetLevel = 6;
        fi.ManualProduction = BigInt.FromLong(14);
        fi.AutoProduction = BigInt.Arith("31250000000", 3);
        fi.Marketing = 9;
        fi.BoxPrice = BigInt.FromLong(-5);
        fi.SalesPerClick = 3;
        fi.OfflineIncomeMultiplier = BigInt.FromLong(25);
        fi.MarketResearchBonus = 4;
        fi.TemporaryBoxPriceModifier = gi.ClickMilestoneMultiplier;
        fi.ResetUpgradeManualProductionModifier = BigInt.Arith("128", 2);
        fi.ResetUpgradeAutoProductionModifier = BigInt.Zero();
        fi.TimeToAutoClick = 0.35f;
        fi.TimeUpgradeResetNumber = 7;
        fi.FranchiseCountOne = 250; fi.FranchiseCountTwo = 31;
        gd.gameInfo = gi;
        gd.floorInfo = fi;
        gd.lastLogin = "3/14/2024 11:59:59 PM";
        return gd;
    }

    // A record no game state makes but another writer might: the never-used
    // members set, one text object in many members, empty and odd texts.
    static GameData Odd() {
        var gd = Late();
        string shared = "same text";
        gd.whichFloor = new bool[] { false, true };
        gd.onScreenFloor = 2;
        gd.gameInfo.AchievementsUnlocked = new bool[15];
        gd.gameInfo.AchievementsUnlocked[14] = true;
        gd.gameInfo.PlayerName = shared;
        gd.floorInfo.CompanyName = shared;
        gd.floorInfo.ProductName = null;
        gd.gameInfo.firstLogin = null;
        gd.gameInfo.lastResetTime = "";
        gd.gameInfo.isColorOpen = gd.gameInfo.isFloorOpen;
        gd.gameInfo.lastResetCash = BigInt.FromLong(long.MinValue);
        gd.gameInfo.bestResetCash = BigInt.FromLong(long.MaxValue);
        gd.gameInfo.bonusTimeLeft = -0.0f;
        gd.gameInfo.fillPercentageToSet = float.MaxValue;
        gd.gameInfo.timeLeftToBuildFloor = float.Epsilon;
        gd.floorInfo.UpgradeBoxPriceModifier = gd.gameInfo.totalCash;
        gd.gameInfo.missionList = new MissionInfo[0];
        return gd;
    }
}

// The save tool's exact JSON, written from the objects by reflection in the
// serializer's member order.
class JsonDump {
    readonly StringBuilder sb = new StringBuilder();
    readonly Dictionary<object, int> seen = new Dictionary<object, int>(new RefEq());
    readonly Dictionary<object, int> refs = new Dictionary<object, int>(new RefEq());
    int nextRef = 1;

    class RefEq : IEqualityComparer<object> {
        public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
        public int GetHashCode(object o) { return RuntimeHelpers.GetHashCode(o); }
    }

    public static string Of(GameData gd) {
        var dump = new JsonDump();
        dump.Count(gd);
        dump.Value(gd, typeof(GameData));
        return dump.sb.ToString();
    }

    static MemberInfo[] Members(Type t) {
        return FormatterServices.GetSerializableMembers(t);
    }

    // First pass: how often each BigInt object occurs.
    void Count(object o) {
        if (o == null) return;
        Type t = o.GetType();
        if (t == typeof(BigInt)) {
            int n;
            seen.TryGetValue(o, out n);
            seen[o] = n + 1;
            return;
        }
        if (t == typeof(MissionInfo[])) {
            foreach (var m in (MissionInfo[])o) Count(m);
            return;
        }
        if (t == typeof(GameData) || t == typeof(GameInformation) || t == typeof(FloorInformation) ||
            t == typeof(ProductInfo) || t == typeof(MissionInfo)) {
            foreach (FieldInfo f in Members(t)) Count(f.GetValue(o));
        }
    }

    void Value(object o, Type declared) {
        if (o == null) { sb.Append("null"); return; }
        if (declared == typeof(bool)) { sb.Append((bool)o ? "true" : "false"); return; }
        if (declared == typeof(int)) { sb.Append(((int)o).ToString(CultureInfo.InvariantCulture)); return; }
        if (declared == typeof(float)) { Float((float)o); return; }
        if (declared == typeof(string)) { Str((string)o); return; }
        if (declared == typeof(bool[])) {
            sb.Append('[');
            bool[] a = (bool[])o;
            for (int i = 0; i < a.Length; i++) { if (i > 0) sb.Append(','); sb.Append(a[i] ? "true" : "false"); }
            sb.Append(']');
            return;
        }
        if (declared == typeof(MissionInfo[])) {
            sb.Append('[');
            MissionInfo[] a = (MissionInfo[])o;
            for (int i = 0; i < a.Length; i++) { if (i > 0) sb.Append(','); Value(a[i], typeof(MissionInfo)); }
            sb.Append(']');
            return;
        }
        if (declared == typeof(BigInt)) { Big((BigInt)o); return; }
        sb.Append('{');
        bool first = true;
        foreach (FieldInfo f in Members(declared)) {
            if (!first) sb.Append(',');
            first = false;
            Str(f.Name);
            sb.Append(':');
            Value(f.GetValue(o), f.FieldType);
        }
        sb.Append('}');
    }

    void Big(BigInt b) {
        sb.Append("{\"value\":");
        if (b.m_digits == null || b.m_digits.m_data == null) {
            sb.Append("null,\"words\":null,\"used\":");
            sb.Append(b.m_digits == null ? "null" : b.m_digits.m_dataUsed.ToString(CultureInfo.InvariantCulture));
        } else {
            Str(b.Value().ToString(CultureInfo.InvariantCulture));
            sb.Append(",\"words\":[");
            uint[] w = b.m_digits.m_data;
            for (int i = 0; i < w.Length; i++) { if (i > 0) sb.Append(','); sb.Append(w[i].ToString(CultureInfo.InvariantCulture)); }
            sb.Append("],\"used\":");
            sb.Append(b.m_digits.m_dataUsed.ToString(CultureInfo.InvariantCulture));
        }
        sb.Append(",\"text\":");
        Str(b.m_StringWrapper);
        int count;
        if (seen.TryGetValue(b, out count) && count > 1) {
            int id;
            if (!refs.TryGetValue(b, out id)) { id = nextRef++; refs[b] = id; }
            sb.Append(",\"ref\":").Append(id.ToString(CultureInfo.InvariantCulture));
        }
        sb.Append('}');
    }

    void Float(float f) {
        if (float.IsNaN(f)) { sb.Append("\"NaN\""); return; }
        if (float.IsPositiveInfinity(f)) { sb.Append("\"Infinity\""); return; }
        if (float.IsNegativeInfinity(f)) { sb.Append("\"-Infinity\""); return; }
        if (f == 0 && BitConverter.DoubleToInt64Bits(f) < 0) { sb.Append("-0.0"); return; }
        sb.Append(((double)f).ToString("R", CultureInfo.InvariantCulture));
    }

    void Str(string s) {
        if (s == null) { sb.Append("null"); return; }
        sb.Append('"');
        foreach (char c in s) {
            if (c == '"' || c == '\\') sb.Append('\\').Append(c);
            else if (c < 0x20 || c > 0x7E) sb.Append("\\u").Append(((int)c).ToString("x4"));
            else sb.Append(c);
        }
        sb.Append('"');
    }
}

// Reads records whatever library name they carry: the game's module name is
// a setting, and the classes here are the record's shape.
sealed class AnyLibraryBinder : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        Type t = typeof(GameData).Assembly.GetType(typeName);
        if (t != null) return t;
        return Type.GetType(typeName + ", " + assemblyName);
    }
}

static class Program {
    static GameData Read(byte[] bytes) {
        var formatter = new BinaryFormatter { Binder = new AnyLibraryBinder() };
        using (var ms = new MemoryStream(bytes)) {
            object root = formatter.Deserialize(ms);
            var gd = root as GameData;
            if (gd == null) throw new InvalidDataException("root is " + root.GetType().Name + ", not GameData");
            return gd;
        }
    }

    static byte[] Write(GameData gd) {
        var formatter = new BinaryFormatter();
        using (var ms = new MemoryStream()) {
            formatter.Serialize(ms, gd);
            return ms.ToArray();
        }
    }

    // Save and load as the game does them locally: copy, serialise, Base64;
    // Base64, deserialise, install.
    static void Bench(byte[] record, double seconds) {
        GameData live = Read(record);
        string text = Convert.ToBase64String(Write(live));
        for (int i = 0; i < 200; i++) { Convert.ToBase64String(Write(new GameData(live.gameInfo, live.floorInfo, live.lastLogin))); Read(Convert.FromBase64String(text)); }

        double saveUs = Time(seconds, () => {
            var copy = new GameData(live.gameInfo, live.floorInfo, live.lastLogin);
            Convert.ToBase64String(Write(copy));
        });
        double loadUs = Time(seconds, () => {
            GameData loaded = Read(Convert.FromBase64String(text));
            live.gameInfo = loaded.gameInfo;
            live.floorInfo = loaded.floorInfo;
            live.lastLogin = loaded.lastLogin;
        });
        Console.WriteLine("save_us " + saveUs.ToString("F3", CultureInfo.InvariantCulture));
        Console.WriteLine("load_us " + loadUs.ToString("F3", CultureInfo.InvariantCulture));
        Console.WriteLine("record_bytes " + record.Length.ToString(CultureInfo.InvariantCulture));
    }

    static double Time(double seconds, Action op) {
        var sw = Stopwatch.StartNew();
        long n = 0;
        while (sw.Elapsed.TotalSeconds < seconds) {
            for (int i = 0; i < 50; i++) op();
            n += 50;
        }
        return sw.Elapsed.TotalMilliseconds * 1000.0 / n;
    }

    static int Main(string[] args) {
        try {
            if (args.Length == 1 && args[0] == "states") {
                foreach (string n in States.Names) Console.WriteLine(n);
                return 0;
            }
            if (args.Length == 3 && args[0] == "write") {
                File.WriteAllBytes(args[2], Write(States.Build(args[1])));
                return 0;
            }
            if ((args.Length == 2 || args.Length == 3) && args[0] == "dump") {
                string json = JsonDump.Of(Read(File.ReadAllBytes(args[1])));
                if (args.Length == 3) File.WriteAllText(args[2], json + "\n", new UTF8Encoding(false));
                else Console.WriteLine(json);
                return 0;
            }
            if (args.Length == 3 && args[0] == "bench") {
                Bench(File.ReadAllBytes(args[1]), double.Parse(args[2], CultureInfo.InvariantCulture));
                return 0;
            }
            Console.Error.WriteLine("usage: Tessivane.Game.exe states | write STATE OUT | dump IN [OUT] | bench IN SECONDS");
            return 2;
        } catch (Exception e) {
            Console.Error.WriteLine("interop: " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }
}
