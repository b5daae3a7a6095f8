import { devBridge } from "./dev-bridge";

// Loaded by the development server before the page's own script, as the host
// installs its bridge before any page script runs; the embedded page never
// has it.
Object.defineProperty(window, "vantaroksBridge", { value: devBridge, writable: false, configurable: false });
