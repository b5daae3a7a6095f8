import "./lib/react-semantics-on-preact";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";

import "./styles/index.css";
import { MainScreen } from "./screens/main-screen";

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <MainScreen />
  </StrictMode>,
);
