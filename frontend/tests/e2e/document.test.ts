import { readdirSync } from "node:fs";
import { join } from "node:path";

import { expect, test } from "@playwright/test";

import { distDir } from "../serve-through-probe";
import { pageOrigin } from "./page";

test("the build holds the document and exactly its script, stylesheet and logo", () => {
  const assets = readdirSync(join(distDir, "assets"));
  expect(assets.map((name) => name.replace(/-[0-9a-f]{8}\./, "-HASH.")).sort()).toEqual([
    "index-HASH.css",
    "index-HASH.js",
    "logo-HASH.svg",
  ]);
});

test("the served document names three assets, each served with its type", async ({ request }) => {
  const document = await (await request.get(pageOrigin() + "/")).text();
  const named = [...document.matchAll(/(?:src|href)="(\/assets\/[^"]+)"/g)].map((match) => match[1]);
  expect(named.map((path) => path.replace(/-[0-9a-f]{8}\./, "-HASH."))).toEqual([
    "/assets/logo-HASH.svg",
    "/assets/index-HASH.js",
    "/assets/index-HASH.css",
  ]);
  const types = { ".svg": "image/svg+xml", ".js": "text/javascript", ".css": "text/css" };
  for (const path of named) {
    const response = await request.get(pageOrigin() + path);
    expect(response.status(), path).toBe(200);
    const type = types[path.slice(path.lastIndexOf(".")) as keyof typeof types];
    expect(response.headers()["content-type"], path).toContain(type);
  }
});
