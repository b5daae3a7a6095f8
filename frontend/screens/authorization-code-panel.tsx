import { useEffect, useState } from "react";

import { invoke, writeText } from "../lib/bridge";

const placeholder = "...";

// The machine identifier, asked for once after the panel first shows and
// upper-cased for display. Both calls are left to run: a rejected get_guid
// keeps the placeholder for good, and the copy gives no feedback either way.
export function AuthorizationCodePanel() {
  const [code, setCode] = useState(placeholder);

  // Once per showing: an effect with an empty dependency list runs once for
  // each panel mounted (Preact's StrictMode is a plain fragment: nothing runs
  // it twice), and a page reload mounts a new panel, which asks again.
  useEffect(() => {
    void invoke<string>("get_guid").then((identifier) => setCode(identifier.toUpperCase()));
  }, []);

  return (
    <div className="space-y-2 rounded-t-lg bg-card px-4 py-6 text-center">
      <h2 className="text-sm font-semibold uppercase text-secondary">Your authorization code</h2>
      <div className="rounded-md bg-zinc-950 bg-wiggle px-4 py-2">
        <span className="text-lg font-bold">{code}</span>
      </div>
      <button className="text-xs text-muted-foreground hover:underline" onClick={() => void writeText(code)}>
        Copy to clipboard
      </button>
    </div>
  );
}
