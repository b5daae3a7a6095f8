import { StrictMode } from "react";
import { createRoot } from "react-dom/client";

import "./styles/index.css";
import { AuthorizationCodePanel } from "./screens/authorization-code-panel";

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <AuthorizationCodePanel />
  </StrictMode>,
);
