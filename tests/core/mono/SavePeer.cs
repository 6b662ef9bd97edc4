// The peer for the save-file tests: the three progress records declared as the
// game declares them, written and read with the class library's binary
// formatter. Commands:
//   make CASE OUT      build the named graph with the library's own collections
//   dump IN            print the record as JSON (the same form as crossword-save)
//   rewrite IN OUT     read a save file and write it again
//   bench SETS LEVELS WORDS ROUNDS   time writing and reading a large record
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class UserData {
    public int scores;
    public int money;
    public bool avoidRate;
    public bool avoidAudio;
    public bool avoidAd;
    public bool avoidDefaultLanguage;
    public Dictionary<int, ComplectData> complectsData;
    public HashSet<int> remoteContent;
    public bool tutorial1Passed;
    public bool tutorial2Passed;
    public bool tutorial3Passed;
    private int currComplect;
    private int currLevelOfComplect;
    public int currentWord;

    public int currentComplect { get { return currComplect; } set { currComplect = value; } }
    public int currentLevelOfComplect { get { return currLevelOfComplect; } set { currLevelOfComplect = value; } }
}

[Serializable]
public class ComplectData {
    public Dictionary<int, LevelData> levelsData;
    public bool opened;
}

[Serializable]
public class LevelData {
    public Dictionary<int, bool> wordsStatus;
    public Dictionary<int, List<bool>> openedLetters;
    public Dictionary<int, bool> hidedLetters;
    public bool opened;
}

// Files of other builds name another library, and maybe a namespace; the
// records load all the same.
sealed class AnyLibraryBinder : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        Type own = typeof(UserData).Assembly.GetType(typeName);
        if (own == null && typeName.IndexOf('[') < 0)
            own = typeof(UserData).Assembly.GetType(typeName.Substring(typeName.LastIndexOf('.') + 1));
        if (own != null)
            return own;
        return Type.GetType(typeName + ", " + assemblyName);
    }
}

static class Peer {
    static BinaryFormatter Formatter() {
        var f = new BinaryFormatter();
        f.Binder = new AnyLibraryBinder();
        return f;
    }

    static byte[] Write(object root) {
        using (var ms = new MemoryStream()) {
            Formatter().Serialize(ms, root);
            return ms.ToArray();
        }
    }

    static object Read(byte[] bytes) {
        using (var ms = new MemoryStream(bytes))
            return Formatter().Deserialize(ms);
    }

    static List<bool> Flags(int n) {
        var list = new List<bool>();
        for (int i = 0; i < n; i++)
            list.Add(false);
        return list;
    }

    // A level made current for the first time: one entry per word.
    static LevelData NewLevel(params int[] letters) {
        var level = new LevelData { opened = true };
        level.wordsStatus = new Dictionary<int, bool>();
        level.openedLetters = new Dictionary<int, List<bool>>();
        level.hidedLetters = new Dictionary<int, bool>();
        for (int i = 0; i < letters.Length; i++) {
            level.wordsStatus.Add(i, false);
            level.openedLetters.Add(i, Flags(letters[i]));
            level.hidedLetters.Add(i, false);
        }
        return level;
    }

    static UserData NewRecord() {
        var user = new UserData { money = 150 };
        user.complectsData = new Dictionary<int, ComplectData>();
        user.remoteContent = new HashSet<int>();
        var set0 = new ComplectData { opened = true, levelsData = new Dictionary<int, LevelData>() };
        set0.levelsData.Add(0, NewLevel(5, 4, 6));
        user.complectsData.Add(0, set0);
        return user;
    }

    public static UserData Make(string name) {
        var user = NewRecord();
        switch (name) {
        case "new":
            break;
        case "many": {
            user.scores = 1234;
            user.money = 2890;
            user.avoidAudio = true;
            user.tutorial1Passed = true;
            user.tutorial2Passed = true;
            user.currentComplect = 2;
            user.currentLevelOfComplect = 5;
            user.currentWord = 3;
            for (int c = 1; c < 4; c++) {
                var set = new ComplectData { opened = c != 3, levelsData = new Dictionary<int, LevelData>() };
                for (int l = 0; l < 12; l += c) {
                    var level = NewLevel(3 + l % 4, 7, 2 + c, 4);
                    level.wordsStatus[1] = l % 2 == 0;
                    level.openedLetters[0][1] = true;
                    level.hidedLetters[2] = true;
                    set.levelsData.Add(l, level);
                }
                user.complectsData.Add(c * 5, set);
            }
            user.remoteContent.Add(15);
            user.remoteContent.Add(40);
            user.remoteContent.Add(16);
            break;
        }
        case "never-filled": {
            var set = new ComplectData { opened = false, levelsData = new Dictionary<int, LevelData>() };
            user.complectsData.Add(1, set);
            var level = user.complectsData[0].levelsData[0];
            level.hidedLetters = new Dictionary<int, bool>();
            level.openedLetters = new Dictionary<int, List<bool>>();
            break;
        }
        case "removals": {
            var sets = user.complectsData;
            for (int c = 1; c < 9; c++)
                sets.Add(c, new ComplectData { opened = true, levelsData = new Dictionary<int, LevelData>() });
            sets.Remove(3);
            sets.Remove(6);
            sets.Remove(42);
            sets.Add(20, new ComplectData { opened = false });
            var level = sets[0].levelsData[0];
            level.wordsStatus.Remove(1);
            level.wordsStatus.Remove(0);
            level.wordsStatus.Add(9, true);
            level.wordsStatus[2] = true;
            level.hidedLetters.Clear();
            level.openedLetters.Remove(0);
            level.openedLetters.Remove(1);
            level.openedLetters.Remove(2);
            break;
        }
        case "remote": {
            for (int i = 15; i < 40; i += 2)
                user.remoteContent.Add(i);
            user.remoteContent.Remove(19);
            user.remoteContent.Remove(27);
            user.remoteContent.Add(100);
            user.complectsData.Add(15, new ComplectData { opened = true, levelsData = new Dictionary<int, LevelData>() });
            break;
        }
        case "lists": {
            var letters = user.complectsData[0].levelsData[0].openedLetters;
            letters[0] = new List<bool>(10) { true, false, true };
            letters[1] = new List<bool>();
            var shrunk = Flags(9);
            shrunk.RemoveAt(0);
            shrunk.RemoveAt(3);
            shrunk[2] = true;
            letters[2] = shrunk;
            letters.Add(3, new List<bool>(new bool[] { false, true }));
            letters.Add(4, new List<bool>());
            break;
        }
        case "nulls": {
            user.remoteContent = null;
            var level = user.complectsData[0].levelsData[0];
            level.hidedLetters = null;
            level.openedLetters[1] = null;
            user.complectsData.Add(1, new ComplectData { opened = true });
            user.complectsData[0].levelsData.Add(3, new LevelData());
            break;
        }
        case "large": {
            for (int c = 1; c < 60; c++) {
                var set = new ComplectData { opened = true, levelsData = new Dictionary<int, LevelData>() };
                for (int l = 0; l < 12; l++)
                    set.levelsData.Add(l, NewLevel(4, 5));
                user.complectsData.Add(c, set);
            }
            for (int i = 15; i < 55; i++)
                user.remoteContent.Add(i);
            break;
        }
        case "no-sets": {
            user.complectsData = null;
            user.remoteContent = null;
            break;
        }
        default:
            throw new ArgumentException("unknown case " + name);
        }
        return user;
    }

    public static UserData Big(int sets, int levels, int words) {
        var user = NewRecord();
        user.complectsData.Clear();
        for (int c = 0; c < sets; c++) {
            var set = new ComplectData { opened = true, levelsData = new Dictionary<int, LevelData>() };
            for (int l = 0; l < levels; l++) {
                var lengths = new int[words];
                for (int w = 0; w < words; w++)
                    lengths[w] = 3 + (c + l + w) % 6;
                set.levelsData.Add(l, NewLevel(lengths));
            }
            user.complectsData.Add(c, set);
        }
        return user;
    }

    static void Bool(StringBuilder sb, bool b) { sb.Append(b ? "true" : "false"); }

    static void Map<T>(StringBuilder sb, Dictionary<int, T> map, Action<T> value) {
        if (map == null) { sb.Append("null"); return; }
        sb.Append('{');
        bool first = true;
        foreach (var kv in map) {
            if (!first) sb.Append(',');
            first = false;
            sb.Append('"').Append(kv.Key).Append("\":");
            value(kv.Value);
        }
        sb.Append('}');
    }

    public static string Json(UserData u) {
        var sb = new StringBuilder();
        var t = typeof(UserData);
        int currComplect = (int)t.GetField("currComplect", BindingFlags.NonPublic | BindingFlags.Instance).GetValue(u);
        int currLevel = (int)t.GetField("currLevelOfComplect", BindingFlags.NonPublic | BindingFlags.Instance).GetValue(u);
        sb.Append("{\"scores\":").Append(u.scores).Append(",\"money\":").Append(u.money);
        sb.Append(",\"avoidRate\":"); Bool(sb, u.avoidRate);
        sb.Append(",\"avoidAudio\":"); Bool(sb, u.avoidAudio);
        sb.Append(",\"avoidAd\":"); Bool(sb, u.avoidAd);
        sb.Append(",\"avoidDefaultLanguage\":"); Bool(sb, u.avoidDefaultLanguage);
        sb.Append(",\"complectsData\":");
        Map(sb, u.complectsData, c => {
            if (c == null) { sb.Append("null"); return; }
            sb.Append("{\"levelsData\":");
            Map(sb, c.levelsData, l => {
                if (l == null) { sb.Append("null"); return; }
                sb.Append("{\"wordsStatus\":");
                Map(sb, l.wordsStatus, b => Bool(sb, b));
                sb.Append(",\"openedLetters\":");
                Map(sb, l.openedLetters, list => {
                    if (list == null) { sb.Append("null"); return; }
                    sb.Append('[');
                    for (int i = 0; i < list.Count; i++) {
                        if (i > 0) sb.Append(',');
                        Bool(sb, list[i]);
                    }
                    sb.Append(']');
                });
                sb.Append(",\"hidedLetters\":");
                Map(sb, l.hidedLetters, b => Bool(sb, b));
                sb.Append(",\"opened\":"); Bool(sb, l.opened);
                sb.Append('}');
            });
            sb.Append(",\"opened\":"); Bool(sb, c.opened);
            sb.Append('}');
        });
        sb.Append(",\"remoteContent\":");
        if (u.remoteContent == null) sb.Append("null");
        else {
            sb.Append('[');
            bool first = true;
            foreach (int n in u.remoteContent) {
                if (!first) sb.Append(',');
                first = false;
                sb.Append(n);
            }
            sb.Append(']');
        }
        sb.Append(",\"tutorial1Passed\":"); Bool(sb, u.tutorial1Passed);
        sb.Append(",\"tutorial2Passed\":"); Bool(sb, u.tutorial2Passed);
        sb.Append(",\"tutorial3Passed\":"); Bool(sb, u.tutorial3Passed);
        sb.Append(",\"currComplect\":").Append(currComplect);
        sb.Append(",\"currLevelOfComplect\":").Append(currLevel);
        sb.Append(",\"currentWord\":").Append(u.currentWord);
        sb.Append('}');
        return sb.ToString();
    }

    static int Main(string[] args) {
        try {
            switch (args.Length > 0 ? args[0] : "") {
            case "make":
                File.WriteAllBytes(args[2], Write(Make(args[1])));
                return 0;
            case "dump":
                Console.Out.Write(Json((UserData)Read(File.ReadAllBytes(args[1]))));
                return 0;
            case "rewrite":
                File.WriteAllBytes(args[2], Write(Read(File.ReadAllBytes(args[1]))));
                return 0;
            case "bench": {
                var user = Big(int.Parse(args[1]), int.Parse(args[2]), int.Parse(args[3]));
                int rounds = int.Parse(args[4]);
                byte[] bytes = Write(user);  // warms the formatter up
                // The fastest of the rounds, as the C++ side reports it too.
                double write = double.MaxValue, read = double.MaxValue;
                for (int i = 0; i < rounds; i++) {
                    var watch = Stopwatch.StartNew();
                    bytes = Write(user);
                    write = Math.Min(write, watch.Elapsed.TotalMilliseconds);
                    watch.Restart();
                    Read(bytes);
                    read = Math.Min(read, watch.Elapsed.TotalMilliseconds);
                }
                var inv = System.Globalization.CultureInfo.InvariantCulture;
                Console.Out.Write("{\"bytes\":" + bytes.Length + ",\"writeMs\":" + write.ToString("F3", inv) +
                    ",\"readMs\":" + read.ToString("F3", inv) + "}");
                return 0;
            }
            default:
                Console.Error.WriteLine("usage: make CASE OUT | dump IN | rewrite IN OUT | bench SETS LEVELS WORDS ROUNDS");
                return 2;
            }
        } catch (Exception e) {
            Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }
}
