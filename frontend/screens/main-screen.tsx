import { openAddress } from "../lib/bridge";
import { productWebsiteAddress } from "../settings";
import {
  AlertDialog,
  AlertDialogAction,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
  AlertDialogTrigger,
} from "../ui/alert-dialog";
import { Button } from "../ui/button";
import { Card, CardContent, CardDescription, CardFooter, CardHeader, CardTitle } from "../ui/card";
import { HoverCard, HoverCardContent, HoverCardTrigger } from "../ui/hover-card";
import { Info } from "../ui/info-icon";
import { Tooltip, TooltipContent, TooltipProvider, TooltipTrigger } from "../ui/tooltip";
import { AuthorizationCodePanel } from "./authorization-code-panel";
import { BrandHeader } from "./brand-header";

// The amount is fixed; only its digits follow the locale. Without a currency
// style the "USD" option changes nothing, so the dollar sign is the literal.
function moneyLine() {
  return `= $${(0).toLocaleString(undefined, { currency: "USD", minimumFractionDigits: 2 })}`;
}

export function MainScreen() {
  return (
    <main className="h-screen select-none bg-[#0F172A]">
      <div className="absolute left-0 right-0 top-0 h-1/2 bg-hero-top" />
      <div className="absolute bottom-0 left-0 right-0 h-1/2 bg-hero-bottom" />
      <div className="relative flex h-full flex-col justify-between">
        <BrandHeader />
        <Card className="mx-auto w-4/5">
          <CardHeader>
            <CardTitle>Node</CardTitle>
            <CardDescription className="flex items-center gap-2">
              <span>How it Works?</span>
              <HoverCard>
                <HoverCardTrigger>
                  <Info size={16} />
                </HoverCardTrigger>
                <HoverCardContent className="space-y-2">
                  <h5 className="text-lg font-semibold">How it Works?</h5>
                  <p>
                    Decentralization is critical to the proper operation of the pallimorn network. For this reason, we
                    have developed the vantarok client, which allows you to participate in the network using ZK-proofs
                    with a minimum load on the computer.
                  </p>
                  <p>
                    An attempt to fake/modify the client will result in a ban and the loss of all accumulated tokens.
                    HODL!
                  </p>
                </HoverCardContent>
              </HoverCard>
            </CardDescription>
          </CardHeader>
          <CardContent>
            <div className="space-y-2">
              <h5 className="text-xs uppercase text-secondary">Tokens earned</h5>
              <div>
                <h3 className="text-4xl font-bold">0 KORV</h3>
                <span className="text-muted-foreground">{moneyLine()}</span>
              </div>
            </div>
          </CardContent>
          <CardFooter className="gap-4">
            <TooltipProvider>
              <Tooltip>
                {/* A disabled button takes no pointer events and no focus, so
                    the wrapper is what the pointer and the keyboard reach. */}
                {}
                <TooltipTrigger asChild className="flex-1">
                  {/* A keyboard stop needs a name of its own: assistive technology
                      names a focused group by its label, not by the disabled
                      button inside it. */}
                  {/* eslint-disable-next-line jsx-a11y/no-noninteractive-tabindex -- the tooltip's trigger: focusing it shows why the button is disabled */}
                  <span tabIndex={0} role="group" aria-label="Withdraw">
                    <Button variant="secondary" className="w-full" disabled>
                      Withdraw
                    </Button>
                  </span>
                </TooltipTrigger>
                <TooltipContent>Withdrawals will be avaliable after private beta</TooltipContent>
              </Tooltip>
            </TooltipProvider>
            <AlertDialog>
              <AlertDialogTrigger asChild>
                <Button className="flex-1">Go online</Button>
              </AlertDialogTrigger>
              <AlertDialogContent>
                <AlertDialogHeader>
                  <AlertDialogTitle>Whitelist only</AlertDialogTitle>
                  <AlertDialogDescription>
                    The vantarok client is available only to authorized users. Log in using the authorization code, you
                    will receive a notification in the application when this function becomes available to you
                  </AlertDialogDescription>
                </AlertDialogHeader>
                <AlertDialogFooter>
                  <AlertDialogCancel>OK, got it</AlertDialogCancel>
                  {/* Left to run: the dialog closes whatever the host answers. */}
                  <AlertDialogAction onClick={() => void openAddress(productWebsiteAddress)}>
                    Go to Website
                  </AlertDialogAction>
                </AlertDialogFooter>
              </AlertDialogContent>
            </AlertDialog>
          </CardFooter>
        </Card>
        <AuthorizationCodePanel />
      </div>
    </main>
  );
}
MainScreen.displayName = "MainScreen";
