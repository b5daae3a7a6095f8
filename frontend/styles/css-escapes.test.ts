// @vitest-environment node
import { describe, expect, it } from "vitest";

import { decodeCssString, decodeCssWords } from "./css-escapes";

const raw = String.raw;

describe("unquoted names as CSS reads them", () => {
  it.each([
    { name: "an escaped space joins two words", text: raw`Font\ Awesome`, words: ["Font Awesome"] },
    { name: "the space after hexadecimal digits ends the escape", text: raw`\4E oto Sans`, words: ["Noto", "Sans"] },
    { name: "only one space is the escape's", text: raw`\4E  oto`, words: ["N", "oto"] },
    { name: "a tab or a CR LF ends an escape too", text: "\\4E\toto \\4E\r\noto", words: ["Noto", "Noto"] },
    { name: "six digits at most, then a space still ends it", text: raw`\0000411 \000041 B`, words: ["A1", "AB"] },
    { name: "a backslash before another character is that character", text: raw`a\,b\\c\"`, words: [`a,b\\c"`] },
    {
      name: "zero, surrogates and code points past Unicode",
      text: raw`\0 \D800 \110000 x`,
      words: ["\uFFFD\uFFFD\uFFFDx"],
    },
    { name: "characters past the first plane, written or escaped", text: raw`𠀀名 \20000 名`, words: ["𠀀名", "𠀀名"] },
    {
      name: "comments separate words, and end an escape",
      text: raw`Foo/* a */Bar \4E/**/oto`,
      words: ["Foo", "Bar", "N", "oto"],
    },
    { name: "a backslash at the end escapes nothing", text: "Foo\\", words: undefined },
    { name: "nor does one before a line break", text: "Foo\\\nBar", words: undefined },
  ])("$name", ({ text, words }) => {
    expect(decodeCssWords(text)).toEqual(words);
  });
});

describe("quoted names as CSS reads them", () => {
  it.each([
    { name: "hexadecimal escapes", quoted: raw`\5FAE\8F6F\96C5\9ED1`, text: "微软雅黑" },
    { name: "an escaped quote", quoted: raw`Say \"hi\"`, text: 'Say "hi"' },
    {
      name: "a backslash before a line break continues the string",
      quoted: "Noto\\\nSans \\\r\nMono",
      text: "NotoSans Mono",
    },
    { name: "a backslash at the very end stands for nothing", quoted: "Sans\\", text: "Sans" },
    { name: "zero and surrogates", quoted: raw`a\0 b\DFFF c`, text: "a\uFFFDb\uFFFDc" },
  ])("$name", ({ quoted, text }) => {
    expect(decodeCssString(quoted)).toBe(text);
  });
});
