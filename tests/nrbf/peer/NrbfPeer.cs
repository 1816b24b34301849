// NrbfPeer: the platform serializer as a test oracle for the MS-NRBF codec.
//
//   mono NrbfPeer.exe write DIR   writes each case's stream to DIR/<case>.bin
//   mono NrbfPeer.exe check DIR   reads every DIR/<case>.bin and checks that it
//                                 holds the case's graph (its re-serialization
//                                 equals the case's own stream); prints one line
//                                 per case and fails when any differs.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable] public class DigitsArray { public uint[] m_data; public int m_dataUsed; }
[Serializable] public class BigInt { public DigitsArray m_digits; public string m_StringWrapper; }
[Serializable] public struct Rec { public string Name; public BigInt A; public BigInt B; public bool[] flags; public string unset; }
[Serializable] public class Root { public Rec r; public Rec s; }

[Serializable] public class AllPrimitives {
    public bool b; public byte u8; public char c; public decimal d; public double f64;
    public short i16; public int i32; public long i64; public sbyte i8; public float f32;
    public TimeSpan ts; public DateTime dt; public ushort u16; public uint u32; public ulong u64;
    public string s;
}

[Serializable] public struct Inner { public int x; public string label; }
[Serializable] public struct Outer { public Inner a; public Inner b; public long z; }
[Serializable] public class Node { public int value; public Node next; public Outer outer; public object any; }

[Serializable] public class Arrays {
    public int[] ints; public double[] doubles; public bool[] empty; public string[] strings;
    public object[] objects; public byte[] bytes; public long[] nothing; public char[] chars;
    public decimal[] decimals; public TimeSpan[] spans; public DateTime[] dates;
}

[Serializable] public class Shapes {
    public Inner[] structs; public int[][] jagged; public int[,] grid; public string[,] names;
    public Node[] nodes; public Array offset; public Array gridOffset; public object[][] objectRows;
}

[Serializable] public class SystemTypes {
    public List<int> numbers; public List<string> words; public Version version;
    public Dictionary<string, int> table; public Guid id;
}

public static class NrbfPeer {
    static Dictionary<string, Func<object>> Cases() {
        var cases = new Dictionary<string, Func<object>>();
        cases["example"] = () => {
            var name = "userHasNoNameYet";
            var minusTwo = new BigInt { m_digits = new DigitsArray { m_data = new uint[] { 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFF }, m_dataUsed = 2 }, m_StringWrapper = new string("DigitsArray".ToCharArray()) };
            var one = new BigInt { m_digits = new DigitsArray { m_data = new uint[] { 1, 0 }, m_dataUsed = 1 }, m_StringWrapper = "0" };
            var flags = new bool[] { true, false };
            return new Root {
                r = new Rec { Name = name, A = minusTwo, B = minusTwo, flags = flags },
                s = new Rec { Name = name, A = one, B = null, flags = flags },
            };
        };
        cases["primitives"] = () => new AllPrimitives {
            b = true, u8 = 200, c = '\u00e9', d = 12.50m, f64 = -3.25, i16 = -300, i32 = -70000,
            i64 = 1L << 40, i8 = -5, f32 = 1.5f, ts = TimeSpan.FromHours(-1),
            dt = new DateTime(2020, 1, 2, 3, 4, 5, DateTimeKind.Utc), u16 = 65000, u32 = 4000000000,
            u64 = 1UL << 63, s = "caf\u00e9 \u4e2d",
        };
        cases["arrays"] = () => {
            var a = new string("a".ToCharArray());
            var leaf = new Node { value = 5 };
            var objects = new List<object> { 42, "x", null, null, null, leaf, 3.5, 'q', (short)-1 };
            for (int i = 0; i < 300; i++) objects.Add(null);
            objects.Add(leaf);
            objects.Add(new Inner { x = 9, label = "boxed" });
            return new Arrays {
                ints = new int[] { 1, -2, int.MaxValue }, doubles = new double[] { 0.5, double.NaN },
                empty = new bool[0], strings = new string[] { a, null, a, null, null, "b", "" },
                objects = objects.ToArray(), bytes = new byte[] { 0, 255, 7 }, nothing = null,
                chars = "h\u00e9\u4e2d".ToCharArray(), decimals = new decimal[] { 1.5m, -0.001m },
                spans = new TimeSpan[] { TimeSpan.FromSeconds(1) },
                dates = new DateTime[] { new DateTime(1999, 12, 31, 0, 0, 0, DateTimeKind.Local) },
            };
        };
        cases["nested"] = () => {
            var tail = new Node { value = 3, outer = new Outer { a = new Inner { x = 30 }, z = -1 } };
            var middle = new Node { value = 2, next = tail, any = "text", outer = new Outer { b = new Inner { x = 21, label = "b" } } };
            return new Node { value = 1, next = middle, any = new Inner { x = 7, label = "any" },
                              outer = new Outer { a = new Inner { x = 10, label = "a" }, b = new Inner { x = 11 }, z = 99 } };
        };
        cases["shapes"] = () => {
            var shared = new Node { value = 8 };
            var offset = Array.CreateInstance(typeof(int), new int[] { 3 }, new int[] { -2 });
            offset.SetValue(5, -2); offset.SetValue(6, 0);
            var gridOffset = Array.CreateInstance(typeof(string), new int[] { 2, 2 }, new int[] { 1, 3 });
            gridOffset.SetValue("x", 1, 3); gridOffset.SetValue("y", 2, 4);
            return new Shapes {
                structs = new Inner[] { new Inner { x = 1, label = "one" }, new Inner(), new Inner { x = 3 } },
                jagged = new int[][] { new int[] { 1, 2 }, null, new int[0] },
                grid = new int[,] { { 1, 2, 3 }, { 4, 5, 6 } },
                names = new string[,] { { "a", null }, { null, "d" } },
                nodes = new Node[] { shared, null, null, shared },
                offset = offset, gridOffset = gridOffset,
                objectRows = new object[][] { new object[] { 1, null }, null },
            };
        };
        cases["system"] = () => {
            var table = new Dictionary<string, int>();
            table["one"] = 1; table["two"] = 2;
            return new SystemTypes {
                numbers = new List<int> { 3, 1, 4 }, words = new List<string> { "w", null },
                version = new Version(1, 2, 3, 4), table = table,
                id = new Guid("0f8fad5b-d9cb-469f-a165-70867728950e"),
            };
        };
        cases["stringroot"] = () => "just a string";
        cases["arrayroot"] = () => new int[] { 1, 2, 3 };
        cases["objectarrayroot"] = () => new object[] { 1, "a", null, new Version(2, 0) };
        return cases;
    }

    static byte[] Serialize(object graph) {
        using (var stream = new MemoryStream()) {
            new BinaryFormatter().Serialize(stream, graph);
            return stream.ToArray();
        }
    }

    public static int Main(string[] args) {
        if (args.Length != 2) { Console.Error.WriteLine("usage: NrbfPeer write|check DIR"); return 2; }
        var cases = Cases();
        if (args[0] == "write") {
            Directory.CreateDirectory(args[1]);
            foreach (var c in cases) File.WriteAllBytes(Path.Combine(args[1], c.Key + ".bin"), Serialize(c.Value()));
            return 0;
        }
        int failures = 0;
        foreach (var file in Directory.GetFiles(args[1], "*.bin")) {
            var name = Path.GetFileNameWithoutExtension(file);
            if (!cases.ContainsKey(name)) { Console.WriteLine("unknown " + name); failures++; continue; }
            try {
                object read;
                using (var stream = File.OpenRead(file)) read = new BinaryFormatter().Deserialize(stream);
                var again = Serialize(read);
                var expected = Serialize(cases[name]());
                bool same = again.Length == expected.Length;
                for (int i = 0; same && i < again.Length; i++) same = again[i] == expected[i];
                Console.WriteLine((same ? "ok " : "differs ") + name);
                if (!same) failures++;
            } catch (Exception e) {
                Console.WriteLine("error " + name + ": " + e.GetType().Name + ": " + e.Message);
                failures++;
            }
        }
        return failures == 0 ? 0 : 1;
    }
}
